#include <gtest/gtest.h>

#include "loader/command_file_line.h"
#include "loader/program_options.h"
#include "platform/error.h"
#include "tests/loader/loader_test_support.h"

namespace {

TEST(CommandFileTest, SplitsALineIntoCommandAndTwoArguments) {
  struct Case {
    const char* what;
    std::string line;
    kiln::CommandFileLine words;
  };
  const Case cases[] = {
      {"command upper-cased, arguments as written", "stor Bin\\Zip.cof \\bin\\zip.cof", {"STOR", "Bin\\Zip.cof", "\\bin\\zip.cof"}},
      {"missing words are empty", "connect 10.1.2.3", {"CONNECT", "10.1.2.3", ""}},
      {"words after the third are ignored", "cd a b c d", {"CD", "a", "b"}},
      {"tabs and runs of blanks separate", " \tXrst\t\t 1  ", {"XRST", "1", ""}},
      {"only letters a to z change", "q-1é", {"Q-1é", "", ""}},
      {"a command word of any length stays whole", std::string(40, 'u'), {std::string(40, 'U'), "", ""}},
      {"blank line", "   ", {"", "", ""}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const kiln::CommandFileLine words = kiln::SplitCommandFileLine(test.line);
    EXPECT_EQ(words.Command, test.words.Command);
    EXPECT_EQ(words.Argument1, test.words.Argument1);
    EXPECT_EQ(words.Argument2, test.words.Argument2);
  }
}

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
  const std::vector<std::vector<std::string>> refused = {
      {"--port", "0"}, {"--port", "70000"}, {"--port", "21x"}, {"--run"},
      {"--bogus", "1"}, {"--run", "a", "--upload", "b"}, {"--stop-on-error"},
      {"--upload", "10.1.2.3", "--stop-on-error"},
  };
  for (const auto& arguments : refused) {
    SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : ""));
    EXPECT_THROW(kiln::ParseProgramOptions(arguments), platform::Error);
  }
}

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
    [](const ::testing::TestParamInfo<BackslashEntry>& info) { return std::string(info.param.Name); });

}  // namespace
