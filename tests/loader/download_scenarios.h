#pragma once
// Download runs that every FTP server must carry through alike: the fixed upload and a command
// file against two servers. Each server kind supplies its addresses, roots and XRST answer.
#include <gtest/gtest.h>

#include "loader/ftp_download.h"
#include "tests/loader/loader_test_support.h"

namespace loader_test {

struct ServerUnderTest {
  std::string Connect;  // CONNECT argument
  fs::path Root;        // the server's top directory on disk
};

// The fixed upload to server; zipOnServer is where "\bin\zip.cof" lands below its root.
inline void ExpectFixedUpload(const ServerUnderTest& server, std::uint16_t settingsPort,
                              const fs::path& zipOnServer) {
  const std::string zip = Pattern(300000, 1), disk = Pattern(1500000, 2);
  WriteFile("bin/zip.cof", zip);
  WriteFile("disk.zip", disk);
  RecordingOutput output;
  kiln::LoaderSettings settings;
  settings.Port = settingsPort;
  kiln::TFtpDownload download(output, settings);
  download.Run(server.Connect);
  ExpectLog(output.Lines, {"CONNECT " + server.Connect, "220*", "331*", "230*",
                           "STOR \\bin\\zip.cof", "200*", "1*", "226*",
                           "STOR disk.zip", "200*", "1*", "226*", "QUIT", "221*"});
  EXPECT_TRUE(output.Errors.empty());
  EXPECT_FALSE(download.Failed());
  EXPECT_EQ(ReadFile(server.Root / zipOnServer), zip);
  EXPECT_EQ(ReadFile(server.Root / "disk.zip"), disk);
  ASSERT_FALSE(output.Progress.empty());
  EXPECT_EQ(output.Progress.back(), std::make_pair(long(disk.size()), long(disk.size())));
  EXPECT_EQ(output.Hides, 2);
  ASSERT_NE(download.FtpClient(), nullptr);
  EXPECT_FALSE(download.FtpClient()->Connected());
}

inline void ExpectTwoServerCommandFile(const ServerUnderTest& first, const ServerUnderTest& second,
                                       std::uint16_t settingsPort,
                                       const std::vector<std::string>& xrstReplies) {
  const std::string one = Pattern(300000, 3), three = Pattern(1000, 4);
  WriteFile("local/one.bin", one);
  WriteFile("local/three.bin", three);
  fs::create_directories(first.Root / "sub");
  WriteFile("commands.txt", "USER lantern\nPASS mango\ncd sub\nCONNECT " + first.Connect +
                                "\nCD sub\nSTOR local/one.bin two.bin\nstor local/three.bin\nXRST 7\n"
                                "connect " + second.Connect + "\nSTOR local/one.bin\nquit\n"
                                "Remark text\r\nCONNECT " + second.Connect);
  RecordingOutput output;
  kiln::LoaderSettings settings;
  settings.Port = settingsPort;
  kiln::TFtpDownload download(output, settings);
  download.Run("commands.txt");

  std::vector<std::string> expected = {
      "USER lantern", "PASS ********", "<<< cd sub >>>",
      "CONNECT " + first.Connect, "220*", "331*", "230*",
      "CD sub", "250*",
      "STOR local/one.bin two.bin", "200*", "1*", "226*",
      "STOR local/three.bin ", "200*", "1*", "226*",
      "XRST 7"};
  expected.insert(expected.end(), xrstReplies.begin(), xrstReplies.end());
  for (const std::string& line : std::vector<std::string>{"QUIT", "221*", "CONNECT " + second.Connect, "220*", "331*", "230*",
        "STOR local/one.bin ", "200*", "1*", "226*", "QUIT", "221*",
        "<<< Remark text >>>", "CONNECT " + second.Connect, "220*", "331*", "230*",
        "AUTO QUIT", "221*"})
    expected.push_back(line);
  ExpectLog(output.Lines, expected);
  EXPECT_EQ(ReadFile(first.Root / "sub" / "two.bin"), one);
  EXPECT_EQ(ReadFile(first.Root / "sub" / "three.bin"), three);
  EXPECT_EQ(ReadFile(second.Root / "one.bin"), one);
  EXPECT_EQ(output.Hides, 3);
  ASSERT_NE(download.FtpClient(), nullptr);
  EXPECT_FALSE(download.FtpClient()->Connected());
}

}  // namespace loader_test
