// Download runs against the simulated unit's FTP server.
#include <gtest/gtest.h>

#include "tests/loader/download_scenarios.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

using namespace loader_test;

std::unique_ptr<unitsim::SimulatedUnit> StartUnit(const fs::path& root, const std::string& address = "127.0.0.1",
                                                  std::uint16_t ftpPort = 0) {
  fs::create_directories(root / "bin");
  unitsim::UnitConfig config;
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

}  // namespace
