// A program's description made into its help and its manual page: the page's text as roff reads
// it, and both showing every part of the description.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/help_text.h"
#include "platform/core/manual_page.h"
#include "tests/support/case_names.h"

namespace platform {
namespace {

// Roff reads a plain dash as a hyphen and \- as a minus sign. It prints \e as a backslash, and a
// line that starts with a full stop or an apostrophe is a request unless the zero-width \& comes
// first.
struct RoffCase {
  const char* What;
  const char* Text;
  const char* Written;  // what the page must hold for it
};

// Each text is an option's help, which the page writes on a line of its own.
const RoffCase kRoffCases[] = {
    {"an option's dashes are minus signs", "see --port and -h", "see \\-\\-port and \\-h\n"},
    {"a hyphen inside a word stays", "camera-name and time", "camera-name and time\n"},
    {"a backslash is written out", "bin\\zip.cof", "bin\\ezip.cof\n"},
    {"a leading full stop is no request", ".AVI is added", "\\&.AVI is added\n"},
    {"a leading apostrophe is no request", "'x' marks it", "\\&'x' marks it\n"},
    {"a value after an option's dash", "(-1 or [-2|-3])", "(\\-1 or [\\-2|\\-3])\n"},
};

class ManualPageText : public testing::TestWithParam<RoffCase> {};

TEST_P(ManualPageText, IsWrittenAsRoffReadsIt) {
  // The smallest program that has an option: the text under test is that option's help, and the
  // parts not named here stay empty.
  const ProgramText program{.Name = "tool", .Summary = "a tool", .Synopsis = {"[options]"},
                            .Options = {{.Title = "Options", .Options = {{"--x", "", GetParam().Text}}, .Note = ""}}};
  // The newline in front ties the match to the start of a line, the one place where a full stop or
  // an apostrophe needs guarding. Written ends in a newline as well, so the whole line has to
  // match.
  EXPECT_NE(ManualPage(program, "Pushcam 1.0").find("\n" + std::string(GetParam().Written)), std::string::npos)
      << ManualPage(program, "Pushcam 1.0");
}

INSTANTIATE_TEST_SUITE_P(Texts, ManualPageText, testing::ValuesIn(kRoffCases),
                         test_support::NamedBy(&RoffCase::What));

// Fills every part that the two tests look for, with words that differ from part to part, so that
// a match shows which part was written.
const ProgramText kTool{
    .Name = "tool",
    .Summary = "does things",
    .Synopsis = {"[--in FILE]", "--version"},
    .Description = {"It does things."},
    .Options = {{.Title = "Input", .Options = {{"--in", "FILE", "read FILE"}, {"--version", "", "say which"}},
                 .Note = "Input is read once."}},
    .Topics = {{.Title = "File format", .Introduction = "Lines of words:", .Terms = {{"WORD", "a word"}},
                .Note = "Nothing else.", .Sample = {"one two"}}},
    .Files = {{"tool.ini", "the settings"}},
    .Environment = {{"TOOL_TRACE", "where traces go"}},
    .ExitStatus = {{"3", "nothing done"}},
    .Examples = {{"tool --in a.txt", "reads a.txt"}},
    .SeeAlso = {"other(1)", "third(5)"}};

TEST(ProgramText, TheHelpShowsEveryPartInOrder) {
  const std::string help = HelpText(kTool);
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix. The second usage line is indented by seven blanks, the width of the word usage with
  // its colon and blank.
  EXPECT_EQ(help.rfind("usage: tool [--in FILE]\n       tool --version\n\nIt does things.\n\nInput:\n", 0), 0u)
      << help;
  std::size_t at = 0;
  // Explanations start 25 columns in, whatever the length of the term before them.
  for (const char* part : {"  --in FILE              read FILE\n", "  Input is read once.\n", "File format:\n",
                           "  Lines of words:\n", "  WORD                   a word\n", "    one two\n", "Files:\n",
                           "  tool.ini ", "Environment:\n", "  TOOL_TRACE ", "Exit status:\n", "  3 ", "Examples:\n",
                           "  tool --in a.txt        reads a.txt\n"}) {
    // Each search starts where the last part was found, so a part that comes too early counts as
    // missing.
    const std::size_t found = help.find(part, at);
    ASSERT_NE(found, std::string::npos) << "no " << part << " after " << help.substr(0, at);
    at = found;
  }
}

// The page sets what is typed as it stands in bold and values to fill in in italics. Topic titles
// become section headings in capitals.
TEST(ProgramText, TheManualPageHasItsSectionsInOrder) {
  const std::string page = ManualPage(kTool, "Pushcam 1.0");
  EXPECT_EQ(page.rfind(".TH \"TOOL\" 1 \"\" \"Pushcam 1.0\" \"User Commands\"\n", 0), 0u) << page;
  std::size_t at = 0;
  // An example's explanation comes before its command here, while the help puts the command first.
  // Under SEE ALSO, other(1) is split into name and section so that .BR can set them in bold and
  // roman, with a comma after all but the last.
  for (const char* part :
       {".SH \"NAME\"\ntool \\- does things\n", ".SH \"SYNOPSIS\"\n\\fBtool\\fR [\\-\\-in \\fIFILE\\fR]\n.br\n",
        ".SH \"DESCRIPTION\"\n.PP\nIt does things.\n", ".SH \"OPTIONS\"\n.SS \"Input\"\n.TP\n\\fB\\-\\-in\\fR \\fIFILE\\fR\n",
        ".PP\nInput is read once.\n", ".SH \"FILE FORMAT\"\n", ".TP\n\\fBWORD\\fR\na word\n", ".EX\none two\n.EE\n",
        ".SH \"FILES\"\n.TP\n\\fItool.ini\\fR\n", ".SH \"ENVIRONMENT\"\n", ".SH \"EXIT STATUS\"\n.TP\n\\fB3\\fR\n",
        ".SH \"EXAMPLES\"\n.PP\nreads a.txt\n", ".EX\ntool \\-\\-in a.txt\n.EE\n",
        ".SH \"SEE ALSO\"\n.BR other (1),\n.BR third (5)\n"}) {
    const std::size_t found = page.find(part, at);
    // Stops at the first part that is missing, since the later searches start from its position.
    ASSERT_NE(found, std::string::npos) << "no " << part << " after:\n" << page.substr(0, at);
    at = found;
  }
}

}  // namespace
}  // namespace platform
