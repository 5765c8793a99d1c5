// Failing download runs through the window: each is logged, the run ends idle and no
// connection is left open.
#include <gtest/gtest.h>

#include <cstdlib>

#include "loader/kiln_download.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/form.h"
#include "tests/loader/loader_test_support.h"
#include "tests/platform/ftp/ftp_test_server.h"
#include "tests/support/case_names.h"
#include "tests/support/free_port.h"

namespace {

using namespace loader_test;
using ftp_test::FtpTestServer;

class DownloadFailureTest : public ::testing::Test {
 protected:
  TemporaryWorkingDirectory directory_;
  platform::ScriptedDialogs dialogs_;

  // Runs the entry through the window as a click on Download and returns the log.
  std::vector<std::string> RunInWindow(kiln::TKilnDownload& window, const std::string& entry) {
    auto& list = *window.Find<platform::ComboBox>("IPList");
    list.SetText(entry);
    window.Find<platform::Button>("Download")->Click();
    EXPECT_FALSE(window.Busy());
    EXPECT_TRUE(window.Find<platform::Button>("Download")->Visible());
    EXPECT_FALSE(window.Find<platform::ProgressBar>("ProgressBar")->Visible());
    const auto* client = window.DownloadRun().FtpClient();
    EXPECT_TRUE(client == nullptr || !client->Connected());
    return window.Find<platform::Memo>("Dbg")->Lines();
  }

  static kiln::LoaderSettings SettingsFor(std::uint16_t port) {
    kiln::LoaderSettings settings;
    settings.Port = port;
    return settings;
  }
};

struct CommandFileFailure {
  const char* What;
  FtpTestServer::Options Server;
  std::string Commands;
  std::vector<std::string> Log;
  bool ClientLeft;  // a client is present after the run
};

std::vector<CommandFileFailure> CommandFileFailures() {
  FtpTestServer::Options refuseStor, dropping;
  refuseStor.RefuseStor = true;
  dropping.DropAfterBytes = 100000;
  const std::vector<std::string> login = {"CONNECT 127.0.0.1", "220 ready", "331 password please", "230 logged in"};
  auto after = [&login](std::vector<std::string> lines) {
    lines.insert(lines.begin(), login.begin(), login.end());
    return lines;
  };
  return {
      {"refused login discards the client; later commands are remarks",
       {}, "pass wrong\nconnect 127.0.0.1\ncd bin\n",
       {"PASS ********", "CONNECT 127.0.0.1", "220 ready", "331 password please",
        "530 Login incorrect.", "530 Login incorrect.", "<<< cd bin >>>"},
       true},
      {"refused STOR", refuseStor, "connect 127.0.0.1\nstor a.bin\n",
       after({"STOR a.bin ", "200 PORT ok", "550 a.bin: Permission denied.",
              "550 a.bin: Permission denied.", "AUTO QUIT", "221 bye"}),
       true},
      {"missing local file", {}, "connect 127.0.0.1\nstor none.bin\n",
       after({"STOR none.bin ", "none.bin: No such file or directory", "AUTO QUIT", "221 bye"}), true},
      {"server drops the connection mid-transfer", dropping, "connect 127.0.0.1\nstor big.bin\n",
       after({"STOR big.bin ", "200 PORT ok", "150 opening data connection", "Connection*",
              "Connection*", "AUTO QUIT"}),
       true},
      {"only empty lines", {}, "\n\r\n\n", {}, false},
  };
}

class CommandFileFailureTest : public DownloadFailureTest,
                               public ::testing::WithParamInterface<CommandFileFailure> {};

TEST_P(CommandFileFailureTest, IsLoggedAndTheRunGoesOn) {
  WriteFile("big.bin", Pattern(4 * 1024 * 1024, 5));
  WriteFile("a.bin", "abc");
  FtpTestServer server(GetParam().Server);
  WriteFile("commands.txt", GetParam().Commands);
  kiln::TKilnDownload window(SettingsFor(server.Port()));
  ExpectLog(RunInWindow(window, "commands.txt"), GetParam().Log);
  EXPECT_EQ(window.DownloadRun().FtpClient() != nullptr, GetParam().ClientLeft);
  EXPECT_TRUE(platform::ProcessEventsUntil([&] { return server.OpenSessions() == 0; }, 5000));
  EXPECT_TRUE(dialogs_.Errors().empty());
  EXPECT_EQ(FtpTestServer().Commands().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Failures, CommandFileFailureTest, ::testing::ValuesIn(CommandFileFailures()),
                         test_support::NamedBy(&CommandFileFailure::What));

TEST_F(DownloadFailureTest, UnreachableUnitShowsTheErrorAndDiscardsTheClient) {
  kiln::TKilnDownload window(SettingsFor(FreeLoopbackPort()));
  const auto log = RunInWindow(window, "127.0.0.1");
  ASSERT_EQ(dialogs_.Errors().size(), 1u);
  const std::string error = dialogs_.Errors()[0];
  EXPECT_NE(error.find("refused"), std::string::npos) << error;
  ExpectLog(log, {"CONNECT 127.0.0.1", error, error});
  EXPECT_EQ(window.DownloadRun().FtpClient(), nullptr);
}

TEST_F(DownloadFailureTest, FixedUploadWithAMissingFileSkipsTheRestAndQuits) {
  FtpTestServer server;
  kiln::TKilnDownload window(SettingsFor(server.Port()));
  const auto log = RunInWindow(window, "127.0.0.1");
  const std::string error = "bin\\zip.cof: No such file or directory";
  ExpectLog(log, {"CONNECT 127.0.0.1", "220 ready", "331 password please", "230 logged in",
                  "STOR \\bin\\zip.cof", error, "QUIT", "221 bye"});
  EXPECT_EQ(dialogs_.Errors(), std::vector<std::string>{error});
  EXPECT_NE(window.DownloadRun().FtpClient(), nullptr);
}

TEST_F(DownloadFailureTest, EntryNamingAFileThatCannotBeOpenedLogsTheError) {
  fs::create_directories("updates");
  kiln::TKilnDownload window(SettingsFor(FreeLoopbackPort()));
  ExpectLog(RunInWindow(window, "updates"), {"updates: Is a directory"});
  EXPECT_TRUE(dialogs_.Errors().empty());
  // A pipe would block the window for ever if it were opened.
  ASSERT_EQ(test_support::RunProgram("mkfifo", {"pipe"}).ExitCode, 0);
  ExpectLog(RunInWindow(window, "pipe"), {"updates: Is a directory", "pipe: not a regular file"});
  EXPECT_TRUE(window.Find<platform::Button>("Download")->Visible());
}

}  // namespace
