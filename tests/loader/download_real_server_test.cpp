// Download runs against pyftpdlib, a real FTP server, on loopback.
#include <gtest/gtest.h>

#include "tests/loader/download_scenarios.h"

namespace {

using namespace loader_test;

class RealServerTest : public ::testing::Test {
 protected:
  TemporaryWorkingDirectory directory_;
  std::uint16_t port_ = FreeLoopbackPort();
};

TEST_F(RealServerTest, FixedUploadStoresBothFiles) {
  PyFtpServer server("127.0.0.1", port_, directory_.Path() / "root");
  ASSERT_TRUE(server.Started());
  // pyftpdlib takes '\' as part of a name, so the file lands under that name in its top.
  ExpectFixedUpload({"127.0.0.1", directory_.Path() / "root"}, port_, "\\bin\\zip.cof");
}

TEST_F(RealServerTest, CommandFileAgainstTwoServers) {
  // Linux answers on all of 127.0.0.0/8, so two servers share the port on two addresses.
  PyFtpServer first("127.0.0.1", port_, directory_.Path() / "first");
  PyFtpServer second("127.0.0.2", port_, directory_.Path() / "second");
  ASSERT_TRUE(first.Started() && second.Started());
  // pyftpdlib does not know the unit's XRST: the refusal is logged by the failure event and as
  // the error, and the run goes on.
  ExpectTwoServerCommandFile({"127.0.0.1", directory_.Path() / "first"},
                             {"127.0.0.2", directory_.Path() / "second"}, port_, {"500*", "500*"});
}

}  // namespace
