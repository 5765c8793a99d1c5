// The kiln_ftp program run unattended against the simulated unit: log lines on standard
// output, progress on standard error, and an exit code that says whether every step worked.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/loader/loader_test_support.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

using namespace loader_test;

struct ProgramRun {
  int ExitCode = -1;
  std::string Output;
  std::string Errors;
};

ProgramRun RunKilnFtp(const std::string& arguments) {
  const std::string command =
      "timeout 30 " KILN_FTP_PROGRAM " " + arguments + " > out.txt 2> err.txt; echo $? > status.txt";
  std::system(command.c_str());
  return {std::atoi(ReadFile("status.txt").c_str()), ReadFile("out.txt"), ReadFile("err.txt")};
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

}  // namespace
