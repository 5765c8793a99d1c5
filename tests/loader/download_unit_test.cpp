// Download runs against the simulated unit's FTP server.
#include <gtest/gtest.h>

#include "tests/loader/download_scenarios.h"
#include "tests/support/case_names.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

using namespace loader_test;

std::unique_ptr<unitsim::SimulatedUnit> StartUnit(const fs::path& root, const std::string& address = "127.0.0.1",
                                                  std::uint16_t ftpPort = 0,
                                                  unitsim::UnitConfig config = {}) {
  fs::create_directories(root / "bin");
  config.BindAddress = address;
  config.FtpPort = ftpPort;
  config.FtpRoot = root.string();
  auto unit = std::make_unique<unitsim::SimulatedUnit>(config);
  unit->Start();
  return unit;
}

class SimulatedUnitTest : public ::testing::Test {
 protected:
  TemporaryWorkingDirectory directory_;
};

TEST_F(SimulatedUnitTest, FixedUploadStoresBothFiles) {
  const auto unit = StartUnit(directory_.Path() / "unit");
  // The unit takes '\' as its directory separator.
  ExpectFixedUpload({"127.0.0.1", directory_.Path() / "unit"}, unit->FtpPort(), fs::path("bin") / "zip.cof");
}

TEST_F(SimulatedUnitTest, CommandFileAgainstTwoUnits) {
  // Two units on two loopback addresses, listening on the same port as real units would.
  const auto first = StartUnit(directory_.Path() / "first");
  const auto second = StartUnit(directory_.Path() / "second", "127.0.0.2", first->FtpPort());
  ExpectTwoServerCommandFile({"127.0.0.1", directory_.Path() / "first"}, {"127.0.0.2", directory_.Path() / "second"},
                             first->FtpPort(), {"200*"});
}

struct TimeOutCase {
  const char* Name;
  int TimeOutMs;
  const char* LoginOutcome;  // the log line after the password
};

class SettingsTimeOutTest : public ::testing::TestWithParam<TimeOutCase> {
 protected:
  TemporaryWorkingDirectory directory_;
};

// The unit answers a wrong password only after a delay, as servers do against guessing.
TEST_P(SettingsTimeOutTest, BoundsEachWaitForTheUnit) {
  unitsim::UnitConfig config;
  config.FtpRefusalDelayMs = 600;
  const auto unit = StartUnit(directory_.Path() / "unit", "127.0.0.1", 0, config);
  WriteFile("commands.txt", "PASS wrong\nCONNECT 127.0.0.1\n");
  RecordingOutput output;
  kiln::LoaderSettings settings;
  settings.Port = unit->FtpPort();
  settings.TimeOutMs = GetParam().TimeOutMs;
  kiln::TFtpDownload download(output, settings);
  download.Run("commands.txt");
  ExpectLog(output.Lines, {"PASS ********", "CONNECT 127.0.0.1", "220*", "331*", GetParam().LoginOutcome,
                           GetParam().LoginOutcome});
  EXPECT_TRUE(download.Failed());
}

INSTANTIATE_TEST_SUITE_P(
    Waits, SettingsTimeOutTest,
    ::testing::Values(TimeOutCase{"ShorterThanTheUnitsDelay", 200, "Timed out waiting for a reply from 127.0.0.1"},
                      TimeOutCase{"LongerThanTheUnitsDelay", 3000, "530 Login incorrect"}),
    test_support::NamedBy(&TimeOutCase::Name));

}  // namespace
