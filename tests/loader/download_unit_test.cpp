// Download runs against the simulated unit's FTP server.
#include <gtest/gtest.h>

#include "tests/loader/download_scenarios.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

using namespace loader_test;

std::unique_ptr<unitsim::SimulatedUnit> StartUnit(const fs::path& root) {
  fs::create_directories(root / "bin");
  unitsim::UnitConfig config;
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
  // Both units listen on 127.0.0.1, each on its own port named after the address.
  const auto first = StartUnit(directory_.Path() / "first");
  const auto second = StartUnit(directory_.Path() / "second");
  ExpectTwoServerCommandFile({"127.0.0.1:" + std::to_string(first->FtpPort()), directory_.Path() / "first"},
                             {"127.0.0.1:" + std::to_string(second->FtpPort()), directory_.Path() / "second"},
                             first->FtpPort(), {"200*"});
}

}  // namespace
