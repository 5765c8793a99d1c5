// The kiln_ftp program run unattended against the simulated unit: log lines on standard
// output, progress on standard error, and an exit code that says whether every step worked.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "tests/loader/loader_test_support.h"
#include "tests/support/process_runner.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

using namespace loader_test;

struct ProgramRun {
  int ExitCode = -1;
  std::string Output;
  std::string Errors;
};

ProgramRun RunKilnFtp(const std::string& arguments) {
  std::istringstream words(arguments);
  std::vector<std::string> split;
  for (std::string word; words >> word;) split.push_back(word);
  const test_support::Finished run = test_support::RunProgram(KILN_FTP_PROGRAM, split, {}, std::chrono::seconds(30));
  return {run.ExitCode, run.Output, run.Errors};
}

class KilnFtpProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unitsim::UnitConfig config;
    config.FtpRoot = (directory_.Path() / "unit").string();
    fs::create_directories(config.FtpRoot);
    unit_ = std::make_unique<unitsim::SimulatedUnit>(config);
    unit_->Start();
    WriteFile("settings.ini", "[login]\nuser=lantern\npassword=mango\n[ftp]\nport=21\n");
  }
  std::string Options() const { return "--config settings.ini --port " + std::to_string(unit_->FtpPort()); }

  TemporaryWorkingDirectory directory_;
  std::unique_ptr<unitsim::SimulatedUnit> unit_;
};

TEST_F(KilnFtpProgramTest, CommandFileRunsAndSucceeds) {
  WriteFile("payload.bin", std::string(100000, 'x'));
  WriteFile("commands.txt", "CONNECT 127.0.0.1\nSTOR payload.bin\n");
  const ProgramRun run = RunKilnFtp("--run commands.txt " + Options());
  EXPECT_EQ(run.ExitCode, 0) << run.Output << run.Errors;
  EXPECT_NE(run.Output.find("CONNECT 127.0.0.1\n"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("STOR payload.bin \n"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("AUTO QUIT\n"), std::string::npos) << run.Output;
  EXPECT_NE(run.Errors.find("Sent 100000 out of 100000"), std::string::npos) << run.Errors;
  EXPECT_EQ(ReadFile(directory_.Path() / "unit" / "payload.bin"), std::string(100000, 'x'));
}

TEST_F(KilnFtpProgramTest, FailedStepGivesNonZeroExit) {
  WriteFile("commands.txt", "CONNECT 127.0.0.1\nSTOR missing.bin\n");
  const ProgramRun run = RunKilnFtp("--run commands.txt " + Options());
  EXPECT_EQ(run.ExitCode, 1) << run.Output << run.Errors;
  EXPECT_NE(run.Output.find("AUTO QUIT\n"), std::string::npos) << run.Output;
}

TEST_F(KilnFtpProgramTest, FixedUploadToAnUnreachableUnitFails) {
  const ProgramRun run = RunKilnFtp("--upload 127.0.0.1 --config settings.ini --port 1");
  EXPECT_EQ(run.ExitCode, 1) << run.Output << run.Errors;
  EXPECT_NE(run.Output.find("CONNECT 127.0.0.1\n"), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("STOR"), std::string::npos) << run.Output;
}

TEST_F(KilnFtpProgramTest, StopOnErrorEndsTheRunAtTheFirstFailedStep) {
  WriteFile("payload.bin", "firmware");
  WriteFile("commands.txt", "CONNECT 127.0.0.1\nCD missing\nSTOR payload.bin\n");
  // By design the run goes on: the file lands in the folder the failed CD did not leave.
  const ProgramRun goOn = RunKilnFtp("--run commands.txt " + Options());
  EXPECT_EQ(goOn.ExitCode, 1) << goOn.Output << goOn.Errors;
  EXPECT_NE(goOn.Output.find("STOR payload.bin \n"), std::string::npos) << goOn.Output;
  ASSERT_TRUE(fs::remove(directory_.Path() / "unit" / "payload.bin"));

  const ProgramRun stop = RunKilnFtp("--run commands.txt --stop-on-error " + Options());
  EXPECT_EQ(stop.ExitCode, 1) << stop.Output << stop.Errors;
  EXPECT_NE(stop.Output.find("CD missing\n550 No such directory\n550 No such directory\nAUTO QUIT\n"),
            std::string::npos)
      << stop.Output;
  EXPECT_EQ(stop.Output.find("STOR"), std::string::npos) << stop.Output;
  EXPECT_FALSE(fs::exists(directory_.Path() / "unit" / "payload.bin"));
}

TEST_F(KilnFtpProgramTest, HelpGivesTheFileFormatsAndVersionTheVersion) {
  const ProgramRun help = RunKilnFtp("-h");
  EXPECT_EQ(help.ExitCode, 0) << help.Errors;
  EXPECT_EQ(help.Output, RunKilnFtp("--help").Output);
  for (const char* text : {"FTP_IP.LST", "one entry a line", "one command a line", "USER name",
                           "PASS ********", "CONNECT address", "CD folder", "STOR file [name]",
                           "XRST argument", "QUIT", "<<< line >>>", "AUTO QUIT", "--stop-on-error",
                           "timeout_ms=5000", "--version"})
    EXPECT_NE(help.Output.find(text), std::string::npos) << text;
  const ProgramRun version = RunKilnFtp("--version");
  EXPECT_EQ(version.ExitCode, 0) << version.Errors;
  EXPECT_EQ(version.Output, "kiln_ftp (Kiln FTP Download) 1.0.1.2\n");
}

TEST_F(KilnFtpProgramTest, TheExampleCommandFileRuns) {
  std::string commands = ReadFile(KILN_EXAMPLE_COMMANDS);
  const auto address = commands.find("192.168.1.20");
  ASSERT_NE(address, std::string::npos);
  WriteFile("upgrade.txt", commands.replace(address, 12, "127.0.0.1"));
  WriteFile("firmware/zip.cof", Pattern(5000, 1));
  WriteFile("firmware/disk.zip", Pattern(7000, 2));
  fs::create_directories(directory_.Path() / "unit" / "bin");
  const ProgramRun run = RunKilnFtp("--run upgrade.txt --stop-on-error " + Options());
  EXPECT_EQ(run.ExitCode, 0) << run.Output << run.Errors;
  EXPECT_EQ(run.Output.rfind("<<< Upgrade of one unit.", 0), 0u) << run.Output;
  EXPECT_EQ(ReadFile(directory_.Path() / "unit" / "bin" / "zip.cof"), Pattern(5000, 1));
  EXPECT_EQ(ReadFile(directory_.Path() / "unit" / "disk.zip"), Pattern(7000, 2));
  EXPECT_NE(run.Output.find("XRST 1\n200 XRST 1 done\n"), std::string::npos) << run.Output;
}

// Under a real X server the toolkit would append the application's title to a window's caption
// ("... (001) — Kiln FTP Download v1.0 (00)"): the caption must stand alone.
TEST(KilnFtpWindowTest, CaptionIsExactlyTheDesignedOne) {
  TemporaryWorkingDirectory directory;
  WriteFile("settings.ini", "[login]\nuser=lantern\npassword=mango\n");
  test_support::Process xvfb("Xvfb", {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
  ASSERT_TRUE(xvfb.WaitForOutput("\n", std::chrono::seconds(30))) << xvfb.StartError() << xvfb.Errors();
  test_support::ProcessSettings onScreen;
  onScreen.Environment = {{"DISPLAY", ":" + xvfb.Output().substr(0, xvfb.Output().find('\n'))}, {"QT_QPA_PLATFORM", "xcb"}};
  test_support::Process kiln(KILN_FTP_PROGRAM, {"--config", "settings.ini"}, onScreen);
  std::string windows;
  platform::ProcessEventsUntil(
      [&] {
        windows = test_support::RunProgram("xwininfo", {"-root", "-tree"}, onScreen).Output;
        return windows.find("Kiln FTP Download 1.0 (001)") != std::string::npos;
      },
      10000);
  EXPECT_NE(windows.find("\"Kiln FTP Download 1.0 (001)\": (\"kiln_ftp\" \"Kiln FTP Download v1.0 (00)\")"),
            std::string::npos)
      << windows;
}

}  // namespace
