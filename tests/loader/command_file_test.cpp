#include <gtest/gtest.h>

#include "loader/command_file_line.h"
#include "loader/program_options.h"
#include "platform/core/error.h"
#include "tests/loader/loader_test_support.h"
#include "tests/support/case_names.h"

namespace {

struct SplitLine {
  const char* What;
  std::string Line;
  kiln::CommandFileLine Words;
};

const SplitLine kSplitLines[] = {
    {"command upper-cased, arguments as written", "stor Bin\\Zip.cof \\bin\\zip.cof", {"STOR", "Bin\\Zip.cof", "\\bin\\zip.cof"}},
    {"missing words are empty", "connect 10.1.2.3", {"CONNECT", "10.1.2.3", ""}},
    {"words after the third are ignored", "cd a b c d", {"CD", "a", "b"}},
    {"tabs and runs of blanks separate", " \tXrst\t\t 1  ", {"XRST", "1", ""}},
    {"only letters a to z change", "q-1é", {"Q-1é", "", ""}},
    {"a command word of any length stays whole", std::string(40, 'u'), {std::string(40, 'U'), "", ""}},
    {"blank line", "   ", {"", "", ""}},
};

class CommandFileLineTest : public ::testing::TestWithParam<SplitLine> {};

TEST_P(CommandFileLineTest, SplitsIntoCommandAndTwoArguments) {
  const kiln::CommandFileLine words = kiln::SplitCommandFileLine(GetParam().Line);
  EXPECT_EQ(words.Command, GetParam().Words.Command);
  EXPECT_EQ(words.Argument1, GetParam().Words.Argument1);
  EXPECT_EQ(words.Argument2, GetParam().Words.Argument2);
}

INSTANTIATE_TEST_SUITE_P(Lines, CommandFileLineTest, ::testing::ValuesIn(kSplitLines),
                         test_support::NamedBy(&SplitLine::What));

TEST(CommandFileTest, ReadsTheProgramOptions) {
  const auto options = kiln::ParseProgramOptions({"--config", "k.ini", "--port", "2121", "--run", "cmd.txt"});
  EXPECT_EQ(options.ConfigFile, "k.ini");
  EXPECT_EQ(options.Port.value_or(0), 2121);
  EXPECT_EQ(options.RunFile, "cmd.txt");
  EXPECT_TRUE(options.Headless());
  EXPECT_FALSE(kiln::ParseProgramOptions({}).Headless());
  EXPECT_EQ(kiln::ParseProgramOptions({"--upload", "10.1.2.3"}).UploadAddress, "10.1.2.3");
  EXPECT_TRUE(kiln::ParseProgramOptions({"--run", "c.txt", "--stop-on-error"}).StopOnError);
  EXPECT_FALSE(kiln::ParseProgramOptions({"--run", "c.txt"}).StopOnError);
  EXPECT_TRUE(kiln::ParseProgramOptions({"-h"}).Help);
  EXPECT_TRUE(kiln::ParseProgramOptions({"--version"}).Version);
}

struct RefusedOptions {
  const char* What;
  std::vector<std::string> Arguments;
};

const RefusedOptions kRefusedOptions[] = {
    {"port 0", {"--port", "0"}},
    {"port 70000", {"--port", "70000"}},
    {"port with letters", {"--port", "21x"}},
    {"run without a file", {"--run"}},
    {"unknown option", {"--bogus", "1"}},
    {"run and upload", {"--run", "a", "--upload", "b"}},
    {"stop on error alone", {"--stop-on-error"}},
    {"stop on error with upload", {"--upload", "10.1.2.3", "--stop-on-error"}},
};

class RefusedOptionsTest : public ::testing::TestWithParam<RefusedOptions> {};

TEST_P(RefusedOptionsTest, AreRefused) {
  EXPECT_THROW(kiln::ParseProgramOptions(GetParam().Arguments), platform::Error);
}

INSTANTIATE_TEST_SUITE_P(Options, RefusedOptionsTest, ::testing::ValuesIn(kRefusedOptions),
                         test_support::NamedBy(&RefusedOptions::What));

// The entry names a command file the way the units' home platform writes it.
struct BackslashEntry {
  const char* Name;
  const char* Entry;
  const char* Logged;
};

class BackslashEntryTest : public ::testing::TestWithParam<BackslashEntry> {
 protected:
  loader_test::TemporaryWorkingDirectory directory_;
};

TEST_P(BackslashEntryTest, NamesTheCommandFile) {
  loader_test::WriteFile("upgrade.txt", "remark at the top\n");
  loader_test::WriteFile("cmds/upgrade.txt", "remark in a folder\n");
  loader_test::RecordingOutput output;
  kiln::TFtpDownload download(output, {});
  download.Run(GetParam().Entry);
  loader_test::ExpectLog(output.Lines, {GetParam().Logged});
  EXPECT_FALSE(download.Failed());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BackslashEntryTest,
    ::testing::Values(BackslashEntry{"DotBackslash", ".\\upgrade.txt", "<<< remark at the top >>>"},
                      BackslashEntry{"FolderBackslash", "cmds\\upgrade.txt", "<<< remark in a folder >>>"},
                      BackslashEntry{"DotFolderBackslash", ".\\cmds\\upgrade.txt", "<<< remark in a folder >>>"}),
    test_support::NamedBy(&BackslashEntry::Name));

}  // namespace
