/*
 * Drives the FTP client through whole sessions with a local test server and compares what both
 * sides saw: the commands and files the server received, and the replies, exceptions and events on
 * the client's side. The fixture supplies a client, a log bound to its callbacks and a directory
 * for local files. A typical test connects, clears the log so that the login's events do not mix
 * in, runs one operation and compares the result. Server options stage refusals, odd replies and
 * dropped connections.
 */
#include "platform/ftp/ftp_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/application.h"
#include "platform/core/debug_output.h"
#include "platform/core/error.h"
#include "tests/platform/ftp/ftp_test_server.h"
#include "tests/support/case_names.h"

namespace {

using ftp_test::FtpTestServer;
namespace fs = std::filesystem;

// Events as they fired, in order.
struct EventLog {
  std::vector<std::string> Events;
  // Kept apart from Events, because the number of progress reports varies with the file size and
  // would upset the exact comparisons of event order.
  std::vector<std::pair<std::int64_t, std::int64_t>> Packets;

  // The callbacks capture this object's address, so the log must stay where it is while the client
  // can fire them. Error texts are stored behind "error ", which lets a test match the thrown
  // message against the reported one.
  void Bind(platform::FtpClient& client) {
    client.OnConnect = [this] { Events.push_back("connect"); };
    client.OnConnectionFailed = [this] { Events.push_back("connection failed"); };
    client.OnDisconnect = [this] { Events.push_back("disconnect"); };
    client.OnSuccess = [this] { Events.push_back("success"); };
    client.OnFailure = [this] { Events.push_back("failure"); };
    client.OnError = [this](const std::string& message) { Events.push_back("error " + message); };
    client.OnPacketSent = [this](std::int64_t sent, std::int64_t total) { Packets.emplace_back(sent, total); };
    client.OnTransactionStop = [this] { Events.push_back("stop"); };
  }
};

class FtpClientTest : public ::testing::Test {
 protected:
  // The running test's name is part of the path, which keeps tests in parallel processes apart.
  // GoogleTest sets the current test before it constructs the fixture, so the name is available to
  // this initialiser.
  fs::path directory_ = fs::temp_directory_path() / ("ftp_client_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                     test_support::CaseName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  platform::FtpClient client_;
  EventLog log_;

  void SetUp() override {
    fs::remove_all(directory_);
    fs::create_directories(directory_ / "bin");
    log_.Bind(client_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  // The temporary stream is closed at the end of its statement, so the content is on disk before
  // the path is returned. The folder must exist already; SetUp creates "bin".
  std::string WriteFile(const std::string& relative, const std::string& content) {
    std::ofstream(directory_ / relative, std::ios::binary) << content;
    return (directory_ / relative).string();
  }

  // Tests that sit out a time-out pass a short one; the default of 5 seconds leaves room for a
  // slow machine.
  void ConnectTo(const FtpTestServer& server, int timeoutMs = 5000) {
    client_.Host = server.Address();
    client_.Port = server.Port();
    client_.TimeOut = timeoutMs;
    client_.UserID = "lantern";
    client_.Password = "mango";
    client_.Connect();
  }

  // Turns success and failure into text, so a single comparison covers both. An exception of
  // another type passes through and fails the test.
  std::string ErrorOf(const std::function<void()>& operation) {
    try {
      operation();
    } catch (const platform::Error& error) {
      return error.Message();
    }
    return "(no error)";
  }
};

std::string Pattern(std::size_t size) {
  std::string content(size, '\0');
  // i * 7 alone would repeat every 256 bytes; i / 251 shifts it, so misplaced or repeated blocks
  // show up. Byte 0 is 0, while byte 256 is (1792 + 1) & 0xFF = 1.
  for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return content;
}

// In a multi-line reply, a dash after the code announces more lines, and the same code followed by
// a blank ends it. The client must read that far, or the rest would be taken for the answer to
// USER.
TEST_F(FtpClientTest, LogsInWithUserAndPasswordAndOutWithQuit) {
  // A server may have the client wait with a preliminary reply before its greeting.
  for (const char* greeting : {"220 ready", "220-Test server\r\n220-second line\r\n220 ready",
                               "120 ready in a minute\r\n220 ready"}) {
    SCOPED_TRACE(greeting);
    FtpTestServer::Options options;
    options.Greeting = greeting;
    FtpTestServer server(options);
    // Client and log serve all three rounds, so the previous round's events have to go.
    log_.Events.clear();
    ConnectTo(server);
    EXPECT_TRUE(client_.Connected());
    EXPECT_EQ(client_.LastReply(), "230 logged in");
    client_.Disconnect();
    EXPECT_FALSE(client_.Connected());
    EXPECT_EQ(client_.LastReply(), "221 bye");
    EXPECT_EQ(server.Commands(), (std::vector<std::string>{"USER lantern", "PASS mango", "QUIT"}));
    EXPECT_EQ(log_.Events, (std::vector<std::string>{"connect", "disconnect"}));
  }
}

TEST_F(FtpClientTest, RefusedLoginThrowsTheReplyAndClosesTheConnection) {
  FtpTestServer server;
  client_.Host = server.Address();
  client_.Port = server.Port();
  client_.UserID = "lantern";
  client_.Password = "wrong-secret";
  // Capturing starts before the connection attempt, so the trace includes the PASS command, whose
  // argument must appear masked.
  platform::DebugCapture trace;
  EXPECT_EQ(ErrorOf([&] { client_.Connect(); }), "530 Login incorrect.");
  EXPECT_FALSE(client_.Connected());
  EXPECT_EQ(log_.Events, std::vector<std::string>{"connection failed"});
  EXPECT_TRUE(trace.Contains("FtpClient::Send PASS ********"));
  for (const auto& line : trace.Lines()) EXPECT_EQ(line.find("wrong-secret"), std::string::npos) << line;
  // The server notices the closed connection through event handling, so the test keeps events
  // running for up to 5 seconds until the session count reaches 0.
  EXPECT_TRUE(platform::ProcessEventsUntil([&] { return server.OpenSessions() == 0; }, 5000));
}

struct UploadCase {
  const char* What;
  std::string Local;  // relative to the test directory
  std::string Remote;
  std::size_t Size;
  std::string StoredAs;
};

// Without a remote name the file is stored under the last component of the local path:
// "bin/zip.cof" becomes "zip.cof". A remote name that is given goes out unchanged, backslashes
// included.
const UploadCase kUploadCases[] = {
    {"named", "a.bin", "target.bin", 1000, "target.bin"},
    {"empty remote name: local name without directory", "bin/zip.cof", "", 5, "zip.cof"},
    {"backslash separates local directories", "bin\\zip.cof", "\\bin\\zip.cof", 70000, "\\bin\\zip.cof"},
    {"several blocks", "big.bin", "big.bin", 600000, "big.bin"},
    {"zero bytes", "empty.bin", "", 0, "empty.bin"},
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class FtpClientUploadTest : public FtpClientTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(FtpClientUploadTest, StoresTheFileByteForByteUnderTheRightName) {
  const UploadCase& test = GetParam();
  FtpTestServer server;
  ConnectTo(server);
  // The file is created under the slash form, while Upload below gets Local with its backslashes,
  // so the client itself has to translate them.
  std::string localOnDisk = test.Local;
  std::replace(localOnDisk.begin(), localOnDisk.end(), '\\', '/');
  const std::string content = Pattern(test.Size);
  WriteFile(localOnDisk, content);
  log_.Events.clear();
  log_.Packets.clear();
  client_.Upload((directory_ / "").string() + test.Local, test.Remote);
  EXPECT_EQ(server.Files()[test.StoredAs], content);
  ASSERT_FALSE(log_.Packets.empty());
  // The last progress report must give the full size twice, and a file of zero bytes still
  // produces one, as (0, 0).
  EXPECT_EQ(log_.Packets.back(), std::make_pair(std::int64_t(test.Size), std::int64_t(test.Size)));
  EXPECT_EQ(log_.Events, (std::vector<std::string>{"stop", "success"}));
  EXPECT_EQ(client_.LastReply(), "226 transfer complete");
  const auto commands = server.Commands();
  ASSERT_GE(commands.size(), 2u);
  // PORT must come directly before STOR. Searching backwards from position 0 makes this a prefix
  // test, because the two numbers after the address encode a port that changes from run to run.
  EXPECT_EQ(commands[commands.size() - 2].rfind("PORT 127,0,0,1,", 0), 0u);
  EXPECT_EQ(commands.back(), "STOR " + test.StoredAs);
}

INSTANTIATE_TEST_SUITE_P(Files, FtpClientUploadTest, ::testing::ValuesIn(kUploadCases),
                         test_support::NamedBy(&UploadCase::What));

struct RefusalCase {
  const char* What;
  void (*Operation)(platform::FtpClient& client, const std::string& file);
  std::string Error;
};

// The lambdas capture nothing, so they convert to the plain function pointer in the case.
// RefuseStor is set for both rows but matters just to the upload.
const RefusalCase kRefusalCases[] = {
    {"raw command", [](platform::FtpClient& client, const std::string&) { client.DoCommand("XYZZ 1"); },
     "500 unknown command XYZZ"},
    {"refused STOR", [](platform::FtpClient& client, const std::string& file) { client.Upload(file, "a.bin"); },
     "550 a.bin: Permission denied."},
};

class FtpClientRefusalTest : public FtpClientTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FtpClientRefusalTest, FiresFailureAndThrowsTheReply) {
  FtpTestServer::Options options;
  options.RefuseStor = true;
  FtpTestServer server(options);
  ConnectTo(server);
  const std::string file = WriteFile("a.bin", "abc");
  log_.Events.clear();
  EXPECT_EQ(ErrorOf([&] { GetParam().Operation(client_, file); }), GetParam().Error);
  // A refused STOR moves no data, so there is no "stop" before the failure. The session itself
  // survives the refusal.
  EXPECT_EQ(log_.Events, std::vector<std::string>{"failure"});
  EXPECT_EQ(client_.LastReply(), GetParam().Error);
  EXPECT_TRUE(client_.Connected());
}

INSTANTIATE_TEST_SUITE_P(Operations, FtpClientRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         test_support::NamedBy(&RefusalCase::What));

struct TransferEndCase {
  const char* What;
  std::vector<std::string> RepliesAfterData;
  std::string Error;  // "(no error)": stored
  std::vector<std::string> Events;
};

// Once the data is sent, 1xx replies are waited past, 2xx completes the transfer, and 3xx or 4xx
// fails it. "stop" comes first in each row, as it marks the end of the data and not the outcome.
// The last row gets no final reply and so runs into the time-out.
const TransferEndCase kTransferEndCases[] = {
    {"a further preliminary reply is waited past", {"150 still writing", "226 transfer complete"}, "(no error)",
     {"stop", "success"}},
    {"several preliminary replies", {"110 one", "120 two", "250 stored"}, "(no error)", {"stop", "success"}},
    {"a 3xx does not complete it", {"350 what next"}, "350 what next", {"stop", "failure"}},
    {"a 4xx fails it", {"451 local error"}, "451 local error", {"stop", "failure"}},
    {"preliminary replies only, until the time-out", {"150 still writing"},
     "Timed out waiting for a reply from 127.0.0.1", {"stop", "error Timed out waiting for a reply from 127.0.0.1"}},
};

class FtpClientTransferEndTest : public FtpClientTest, public ::testing::WithParamInterface<TransferEndCase> {};

TEST_P(FtpClientTransferEndTest, OnlyA2xxAfterTheDataStoresTheFileAndRepliesStayInStep) {
  FtpTestServer::Options options;
  options.RepliesAfterData = GetParam().RepliesAfterData;
  FtpTestServer server(options);
  ConnectTo(server, 500);
  const std::string file = WriteFile("a.bin", "abc");
  log_.Events.clear();
  EXPECT_EQ(ErrorOf([&] { client_.Upload(file, "a.bin"); }), GetParam().Error);
  EXPECT_EQ(log_.Events, GetParam().Events);
  // After a time-out the client has closed the connection, so there is no session left for the
  // NOOP check below.
  if (GetParam().Error.find("Timed out") != std::string::npos) {
    EXPECT_FALSE(client_.Connected());
    return;
  }
  EXPECT_EQ(client_.LastReply(), GetParam().RepliesAfterData.back());
  // A reply left unread by the upload, such as a 226 after a 150, would be taken for the answer to
  // this command instead of "200 ok".
  client_.DoCommand("NOOP");
  EXPECT_EQ(client_.LastReply(), "200 ok");
}

INSTANTIATE_TEST_SUITE_P(Replies, FtpClientTransferEndTest, ::testing::ValuesIn(kTransferEndCases),
                         test_support::NamedBy(&TransferEndCase::What));

TEST_F(FtpClientTest, AcceptedCommandsFireSuccess) {
  FtpTestServer server;
  ConnectTo(server);
  log_.Events.clear();
  client_.ChangeDir("bin");
  client_.DoCommand("XRST 1");
  EXPECT_EQ(log_.Events, (std::vector<std::string>{"success", "success"}));
  EXPECT_EQ(server.Commands().back(), "XRST 1");
}

TEST_F(FtpClientTest, ArgumentsWithLineBreaksAreRefusedBeforeAnythingIsSent) {
  FtpTestServer server;
  ConnectTo(server);
  const std::string file = WriteFile("a.bin", "abc");
  // Marks where the login's commands end, so that the final comparison covers just what was sent
  // afterwards.
  const std::size_t commandsBefore = server.Commands().size();
  // Covers CR LF, LF and CR, since any of them could end the command early and start a second one.
  // The last row breaks the local name, which supplies the remote name when none is given.
  const std::function<void()> operations[] = {
      [&] { client_.ChangeDir("bin\r\nDELE x"); },
      [&] { client_.DoCommand("NOOP\nDELE x"); },
      [&] { client_.Upload(file, "a.bin\rDELE x"); },
      [&] { client_.Upload(file + "\n", ""); },
  };
  for (const auto& operation : operations) EXPECT_THROW(operation(), platform::Error);
  // User name and password are sent during Connect, so they need a client that is not logged in
  // yet; client_ keeps its session for the NOOP.
  platform::FtpClient fresh;
  fresh.Host = server.Address();
  fresh.Port = server.Port();
  fresh.UserID = "lantern\r\nDELE x";
  EXPECT_THROW(fresh.Connect(), platform::Error);
  fresh.UserID = "lantern";
  fresh.Password = "mango\nDELE x";
  const std::string error = ErrorOf([&] { fresh.Connect(); });
  // The refusal must not quote the password, as error texts may be shown or logged.
  EXPECT_EQ(error.find("mango"), std::string::npos) << error;
  client_.DoCommand("NOOP");  // the session is still usable, and nothing else was sent
  const auto commands = server.Commands();
  EXPECT_EQ(std::vector<std::string>(commands.begin() + commandsBefore, commands.end()),
            std::vector<std::string>{"NOOP"});
}

TEST_F(FtpClientTest, WaitsEndAtTheTimeOutAndKeepHandlingEvents) {
  platform::TcpListener silent;  // connections complete in the backlog, nobody ever answers
  silent.Listen("127.0.0.1", 0);
  client_.Host = "127.0.0.1";
  client_.Port = silent.Port();
  client_.TimeOut = 300;
  bool eventHandled = false;
  // Posted before Connect blocks, so it can run in time just if the wait inside Connect handles
  // events.
  platform::PostToGuiThread([&] { eventHandled = true; });
  const std::string error = ErrorOf([&] { client_.Connect(); });
  EXPECT_NE(error.find("Timed out"), std::string::npos) << error;
  EXPECT_TRUE(eventHandled);
  EXPECT_FALSE(client_.Connected());
  ASSERT_EQ(log_.Events.size(), 1u);
  EXPECT_EQ(log_.Events[0], "error " + error);
}

TEST_F(FtpClientTest, UnreachableServerFiresErrorAndThrows) {
  platform::TcpListener closed;
  closed.Listen("127.0.0.1", 0);
  // Port 0 lets the system pick a free port. The number is read while the listener is open, and
  // closing it leaves a port where the connection is refused at once.
  const std::uint16_t port = closed.Port();
  closed.Close();
  client_.Host = "127.0.0.1";
  client_.Port = port;
  const std::string error = ErrorOf([&] { client_.Connect(); });
  EXPECT_NE(error.find("refused"), std::string::npos) << error;
  EXPECT_EQ(log_.Events, std::vector<std::string>{"error " + error});
  EXPECT_FALSE(client_.Connected());
}

TEST_F(FtpClientTest, DataConnectionFromAnotherAddressIsRejected) {
  // The server listens on 127.0.0.2 but its data connection leaves from 127.0.0.1.
  FtpTestServer::Options options;
  options.Address = "127.0.0.2";
  FtpTestServer server(options);
  // The upload has to wait out the whole time-out, because the one data connection that arrives
  // comes from the wrong address.
  ConnectTo(server, 500);
  const std::string file = WriteFile("a.bin", "must not leak");
  platform::DebugCapture trace;
  const std::string error = ErrorOf([&] { client_.Upload(file, "a.bin"); });
  EXPECT_EQ(error, "Timed out waiting for the data connection from 127.0.0.2");
  EXPECT_TRUE(trace.Contains("FtpClient::RejectDataConnection 127.0.0.1"));
  // Waits until the server has recorded the upload. The count has to come first, because
  // operator[] on the next line could create the missing entry and make the check for empty
  // content pass by itself.
  EXPECT_TRUE(platform::ProcessEventsUntil([&] { return server.Files().count("a.bin") == 1; }, 5000));
  EXPECT_EQ(server.Files()["a.bin"], "");
  EXPECT_FALSE(client_.Connected());
}

TEST_F(FtpClientTest, DropMidTransferFailsAndLeavesNoConnection) {
  FtpTestServer::Options options;
  options.DropAfterBytes = 100000;
  FtpTestServer server(options);
  ConnectTo(server);
  // At 4 MB the file is far larger than the 100000 bytes after which the server drops the
  // connection, so the drop falls in the middle of the transfer.
  const std::string file = WriteFile("big.bin", Pattern(4 * 1024 * 1024));
  log_.Events.clear();
  const std::string error = ErrorOf([&] { client_.Upload(file, "big.bin"); });
  EXPECT_NE(error, "(no error)");
  EXPECT_FALSE(client_.Connected());
  // Just the ends of the log are fixed: the data stops first, and the error that was thrown is
  // reported last.
  ASSERT_GE(log_.Events.size(), 2u);
  EXPECT_EQ(log_.Events[0], "stop");
  EXPECT_EQ(log_.Events.back(), "error " + error);
  EXPECT_TRUE(platform::ProcessEventsUntil([&] { return server.OpenSessions() == 0; }, 5000));
}

TEST_F(FtpClientTest, MissingLocalFileThrowsWithoutTouchingTheSession) {
  FtpTestServer server;
  ConnectTo(server);
  const std::size_t commandsBefore = server.Commands().size();
  const std::string error = ErrorOf([&] { client_.Upload("no-such.file", ""); });
  EXPECT_EQ(error, "no-such.file: No such file or directory");
  // A directory exists and may even open, so it needs a check of its own. Both errors must come
  // before a command is sent, which the unchanged command count proves.
  EXPECT_EQ(ErrorOf([&] { client_.Upload(directory_.string(), "x"); }),
            directory_.string() + ": Is a directory");
  EXPECT_EQ(server.Commands().size(), commandsBefore);
  EXPECT_TRUE(client_.Connected());
}

}  // namespace
