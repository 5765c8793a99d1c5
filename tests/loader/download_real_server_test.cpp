// Download runs against pyftpdlib, a real FTP server, on loopback.
#include <gtest/gtest.h>

#include "tests/loader/download_scenarios.h"

namespace {

using namespace loader_test;

class RealServerTest : public ::testing::Test {
 protected:
  TemporaryWorkingDirectory directory_;
};

TEST_F(RealServerTest, FixedUploadStoresBothFiles) {
  PyFtpServer server("127.0.0.1", 0, directory_.Path() / "root");
  ASSERT_TRUE(server.Started());
  // pyftpdlib takes '\' as part of a name, so the file lands under that name in its top.
  ExpectFixedUpload({"127.0.0.1", directory_.Path() / "root"}, server.Port(), "\\bin\\zip.cof");
}

TEST_F(RealServerTest, CommandFileAgainstTwoServers) {
  // Linux answers on all of 127.0.0.0/8, so two servers share the port on two addresses.
  PyFtpServer first("127.0.0.1", 0, directory_.Path() / "first");
  ASSERT_TRUE(first.Started());
  PyFtpServer second("127.0.0.2", first.Port(), directory_.Path() / "second");
  ASSERT_TRUE(second.Started());
  // pyftpdlib does not know the unit's XRST: the refusal is logged by the failure event and as
  // the error, and the run goes on.
  ExpectTwoServerCommandFile({"127.0.0.1", directory_.Path() / "first"},
                             {"127.0.0.2", directory_.Path() / "second"}, first.Port(), {"500*", "500*"});
}

// pyftpdlib reads at 1 MB a second, in bursts with pauses of up to 2 s between them. When the
// last byte of 6 MB is handed over, far more than it reads in one time-out is still on its way:
// the wait for its final reply must begin only once the data has reached it.
TEST_F(RealServerTest, SlowServerStoresTheWholeFile) {
  PyFtpServer server("127.0.0.1", 0, directory_.Path() / "root", 1000000);
  ASSERT_TRUE(server.Started());
  const std::string payload = Pattern(6000000, 6);
  WriteFile("big.bin", payload);
  WriteFile("commands.txt", "CONNECT 127.0.0.1\nSTOR big.bin\n");
  RecordingOutput output;
  kiln::LoaderSettings settings;
  settings.Port = server.Port();
  settings.TimeOutMs = 3000;  // longer than the server's pauses
  kiln::TFtpDownload download(output, settings);
  download.Run("commands.txt");
  ExpectLog(output.Lines, {"CONNECT 127.0.0.1", "220*", "331*", "230*", "STOR big.bin ", "200*", "1*", "226*",
                           "AUTO QUIT", "221*"});
  EXPECT_TRUE(ReadFile(directory_.Path() / "root" / "big.bin") == payload);
  ASSERT_FALSE(output.Progress.empty());
  EXPECT_EQ(output.Progress.back(), std::make_pair(long(payload.size()), long(payload.size())));
}

}  // namespace
