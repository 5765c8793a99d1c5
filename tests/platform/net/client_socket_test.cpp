/*
 * Connects a ClientSocket over loopback to a blocking peer run from the same thread, and checks
 * which notifications come, in what order, and what the socket reports meanwhile. Handlers write
 * into a Recorder or into locals of the test, and ProcessEventsUntil turns the event loop until
 * those records meet a condition or the time limit passes. The tests therefore alternate between
 * blocking calls on the peer and turns of the loop, and assert on the records afterwards. They
 * cover normal traffic, unread bytes, failed connections, reconnecting, nested loops, deletion of
 * the socket from its own handler, and sends to a closed peer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/debug_output.h"
#include "platform/net/blocking_socket.h"
#include "platform/net/client_socket.h"
#include "tests/platform/net/net_test_support.h"
#include "tests/support/case_names.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using net_test::kLoopback;
using net_test::kWaitMs;

// Writes down every notification of a socket; reads what arrives unless told not to.
struct Recorder {
  // The handlers capture this, so a copied or moved Recorder would leave them writing into the old
  // object.
  explicit Recorder(ClientSocket& socket, bool readInHandler = true) {
    socket.OnLookup = [this](ClientSocket&) { events.push_back("Lookup"); };
    socket.OnConnecting = [this](ClientSocket&) { events.push_back("Connecting"); };
    socket.OnConnected = [this](ClientSocket& s) {
      events.push_back("Connected");
      handleAtConnect = s.Handle();
    };
    socket.OnWrite = [this](ClientSocket&) { events.push_back("Write"); };
    // With readInHandler false the bytes stay in the socket, received stays empty, and the
    // disconnect handler picks them up.
    socket.OnRead = [this, readInHandler](ClientSocket& s) {
      events.push_back("Read");
      if (readInHandler) received += ReadAll(s);
    };
    socket.OnDisconnect = [this](ClientSocket& s) {
      events.push_back("Disconnect");
      handleAtDisconnect = s.Handle();
      // Reads whatever readInHandler says, into a string of its own, so that a test can tell bytes
      // delivered by a read from those still waiting at the disconnect.
      readAtDisconnect += ReadAll(s);
    };
    // The code is stored before it is cleared, so errorCode keeps the reported number even when
    // the handler marks the error as handled by setting code to 0.
    socket.OnError = [this](ClientSocket& s, SocketErrorKind kind, int& code) {
      events.push_back("Error");
      errorKind = kind;
      errorCode = code;
      handleAtError = s.Handle();
      if (handleErrors) code = 0;
    };
  }

  // Asks again after each chunk, so bytes that arrive during the reading are taken too. Ends when
  // nothing is pending, or when a read gives 0 or less, which would otherwise repeat for as long
  // as a length was still reported.
  static std::string ReadAll(ClientSocket& socket) {
    std::string bytes;
    while (const int pending = socket.ReceiveLength()) {
      std::string chunk(static_cast<std::size_t>(pending), '\0');
      const int read = socket.ReceiveBuf(chunk.data(), pending);
      if (read <= 0) break;
      // A read may return fewer bytes than were announced; the zero filler behind them must not
      // reach the result.
      bytes.append(chunk, 0, static_cast<std::size_t>(read));
    }
    return bytes;
  }

  int Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }

  std::vector<std::string> events;
  std::string received, readAtDisconnect;
  SocketErrorKind errorKind = SocketErrorKind::General;
  int errorCode = 0;
  // 0 stands for no handle, so a value other than 0 shows both that the handler ran and that the
  // socket still had its handle at that moment.
  std::intptr_t handleAtConnect = 0, handleAtDisconnect = 0, handleAtError = 0;
  // Looked up when the error arrives, so a test may change it after construction.
  bool handleErrors = true;
};

// Lets the loop run a while so that a notification that should not come would have come.
void DrainEvents() {
  // The condition is never true, so the loop runs for its whole limit of 100 ms.
  ProcessEventsUntil([] { return false; }, 100);
}

// Listening on port 0 lets the system pick a free port, which listener.Port() then tells. Accept
// waits at most kWaitMs; callers check the pointer before they use it.
struct Server {
  Server() { listener.Listen(kLoopback, 0); }
  std::unique_ptr<BlockingSocket> Accept() { return listener.Accept(kWaitMs); }
  TcpListener listener;
};

// Address and port have to be set before Activate. The socket keeps them, so a later bare Activate
// goes to the same place.
void Activate(ClientSocket& socket, std::uint16_t port) {
  socket.SetAddress(kLoopback);
  socket.SetPort(port);
  socket.Activate();
}

TEST(ClientSocketTest, NotifiesAConnectionFromConnectToPeerClose) {
  Server server;
  ClientSocket socket(nullptr);
  Recorder recorder(socket);
  Activate(socket, server.listener.Port());
  // No loop turn has happened yet: the socket counts as active from Activate on, not from the
  // connection.
  EXPECT_TRUE(socket.Active());
  ASSERT_TRUE(ProcessEventsUntil([&] { return recorder.Count("Write") > 0; }, kWaitMs));
  EXPECT_THAT(recorder.events, ElementsAre("Lookup", "Connecting", "Connected", "Write"));
  EXPECT_NE(socket.Handle(), 0);
  EXPECT_EQ(recorder.handleAtConnect, socket.Handle());

  // Accepting this late works because the system completes connections to a listening socket by
  // itself and queues them.
  auto peer = server.Accept();
  ASSERT_TRUE(peer);
  const std::string request = "GET /live.cgi?camera=3 HTTP/1.0\r\n\r\n";
  EXPECT_EQ(socket.SendBuf(request.data(), static_cast<int>(request.size())),
            static_cast<int>(request.size()));
  std::string got(request.size(), '\0');
  EXPECT_EQ(peer->Receive(got.data(), got.size(), kWaitMs), static_cast<long>(request.size()));
  EXPECT_EQ(got, request);

  peer->SendAll("HTTP/1.0 200 OK\r\n", kWaitMs);
  // 17 is the length of the status line: 15 characters and the CR LF.
  ASSERT_TRUE(ProcessEventsUntil([&] { return recorder.received.size() == 17; }, kWaitMs));
  EXPECT_EQ(recorder.received, "HTTP/1.0 200 OK\r\n");

  // Bytes sent just before the close are not lost to the disconnect.
  const std::string tail(300000, 'z');
  peer->SendAll(tail, kWaitMs);
  peer->Close();
  ASSERT_TRUE(ProcessEventsUntil([&] { return recorder.Count("Disconnect") > 0; }, kWaitMs));
  // How the tail is divided between read handler and disconnect handler depends on timing, so the
  // sum is checked: 17 + 300000 = 300017 bytes.
  EXPECT_EQ(recorder.received.size() + recorder.readAtDisconnect.size(), 17 + tail.size());
  // Skips the 17 bytes of the status line. Comparing inside EXPECT_TRUE keeps a failure from
  // printing two strings of up to 300000 characters.
  EXPECT_TRUE(recorder.received.substr(17) + recorder.readAtDisconnect == tail);
  // The handle is still there while OnDisconnect runs and is 0 once the loop has returned.
  EXPECT_NE(recorder.handleAtDisconnect, 0);
  EXPECT_FALSE(socket.Active());
  EXPECT_EQ(socket.Handle(), 0);
  DrainEvents();
  EXPECT_EQ(recorder.Count("Disconnect"), 1);
  EXPECT_EQ(recorder.Count("Error"), 0);
  EXPECT_EQ(socket.SendBuf("x", 1), -1);
}

TEST(ClientSocketTest, UnreadBytesWaitWithoutRepeatedReadsAndAreReadableOnDeactivate) {
  Server server;
  ClientSocket socket(nullptr);
  Recorder recorder(socket, /*readInHandler=*/false);
  Activate(socket, server.listener.Port());
  auto peer = server.Accept();
  ASSERT_TRUE(peer);
  ASSERT_TRUE(ProcessEventsUntil([&] { return recorder.Count("Write") > 0; }, kWaitMs));

  // The blank after \xd8 also ends the hex escape; a hex digit in its place would be taken into
  // it. The text has 2 + 14 + 2 = 18 bytes, the length awaited below.
  peer->SendAll("\xff\xd8 last picture \xff\xd9", kWaitMs);
  ASSERT_TRUE(ProcessEventsUntil([&] { return socket.ReceiveLength() == 18; }, kWaitMs));
  ASSERT_TRUE(ProcessEventsUntil([&] { return recorder.Count("Read") > 0; }, kWaitMs));
  DrainEvents();
  // A few repeated notifications are allowed; reporting on each turn of the loop would give far
  // more than 3 in the 100 ms of draining.
  EXPECT_LE(recorder.Count("Read"), 3) << "unread bytes must not be reported in a busy loop";

  socket.Deactivate();
  // No loop turn lies between Deactivate and this check, so the notification must come from within
  // the call.
  EXPECT_EQ(recorder.events.back(), "Disconnect") << "called before Deactivate returned";
  EXPECT_EQ(recorder.readAtDisconnect, "\xff\xd8 last picture \xff\xd9");
  EXPECT_FALSE(socket.Active());
  char byte;
  // A result of 0 is the orderly end of the stream, as opposed to a byte or an error.
  EXPECT_EQ(peer->Receive(&byte, 1, kWaitMs), 0) << "the peer sees the close";

  const auto before = recorder.events.size();
  socket.Deactivate();
  DrainEvents();
  EXPECT_EQ(recorder.events.size(), before) << "nothing after Deactivate";
}

// The first bytes are reported but left unread, then more bytes and the close follow. The socket
// has to notice the close although nobody empties it, and must still offer both parts, in order,
// in the disconnect handler.
TEST(ClientSocketTest, PeerCloseBehindUnreadBytesStillEndsInDisconnect) {
  Server server;
  ClientSocket socket(nullptr);
  Recorder recorder(socket, /*readInHandler=*/false);
  Activate(socket, server.listener.Port());
  auto peer = server.Accept();
  ASSERT_TRUE(peer);
  ASSERT_TRUE(ProcessEventsUntil([&] { return recorder.Count("Write") > 0; }, kWaitMs));
  peer->SendAll("first", kWaitMs);
  ASSERT_TRUE(ProcessEventsUntil([&] { return recorder.Count("Read") > 0; }, kWaitMs));
  peer->SendAll("+last", kWaitMs);
  peer->Close();
  ASSERT_TRUE(ProcessEventsUntil([&] { return recorder.Count("Disconnect") > 0; }, kWaitMs));
  EXPECT_EQ(recorder.readAtDisconnect, "first+last");
  EXPECT_FALSE(socket.Active());
}

// One way for a connection to fail and what must be seen of it. Events is the complete list, so an
// extra notification fails the case. An empty DebugLine demands no debug output at all; otherwise
// some line must begin with it.
struct FailedConnection {
  const char* Name;
  std::string Address;
  bool Handled;
  std::vector<std::string> Events;
  SocketErrorKind Kind;
  int Code;
  std::string DebugLine;
};

// The two refused cases differ only in whether the handler clears the code, which decides about
// the debug line. The host name fails at the lookup, so Connecting is missing there.
const FailedConnection kFailedConnections[] = {
    {"refused, handler clears the code", kLoopback, true, {"Lookup", "Connecting", "Error"},
     SocketErrorKind::Connect, net_test::kConnectionRefused, ""},
    {"refused, handler leaves the code", kLoopback, false, {"Lookup", "Connecting", "Error"},
     SocketErrorKind::Connect, net_test::kConnectionRefused, "ClientSocket: unhandled connect error"},
    {"host name instead of a dotted address", "localhost", true, {"Lookup", "Error"},
     SocketErrorKind::Lookup, net_test::kInvalidArgument, ""},
};

class ClientSocketFailedConnection : public ::testing::TestWithParam<FailedConnection> {};

TEST_P(ClientSocketFailedConnection, ReportsAnErrorAndNeverConnects) {
  const FailedConnection& c = GetParam();
  const std::uint16_t closedPort = FreeLoopbackPort();
  DebugCapture debug;
  ClientSocket socket(nullptr);
  Recorder recorder(socket);
  recorder.handleErrors = c.Handled;
  socket.SetAddress(c.Address);
  socket.SetPort(closedPort);
  socket.Activate();
  ASSERT_TRUE(ProcessEventsUntil([&] { return recorder.Count("Error") > 0; }, kWaitMs));
  // Waiting for the error alone would miss a second error or a late Connected.
  DrainEvents();
  EXPECT_EQ(recorder.events, c.Events);
  EXPECT_EQ(recorder.errorKind, c.Kind);
  EXPECT_EQ(recorder.errorCode, c.Code);
  // Even a failed lookup, which never got to connecting, shows a handle inside the error handler;
  // it is 0 afterwards.
  EXPECT_NE(recorder.handleAtError, 0);
  EXPECT_FALSE(socket.Active());
  EXPECT_EQ(socket.Handle(), 0);
  if (c.DebugLine.empty())
    EXPECT_TRUE(debug.Lines().empty());
  else
    EXPECT_TRUE(debug.ContainsPrefix(c.DebugLine));
}

INSTANTIATE_TEST_SUITE_P(Connections, ClientSocketFailedConnection, ::testing::ValuesIn(kFailedConnections),
                         test_support::NamedBy(&FailedConnection::Name));

TEST(ClientSocketTest, ActivateAfterDeactivateOpensANewConnection) {
  Server server;
  ClientSocket socket(nullptr);
  Recorder recorder(socket);
  Activate(socket, server.listener.Port());
  // Counts exactly, so that the wait for 2 after the reconnection cannot be met by the first
  // connection's notification.
  ASSERT_TRUE(ProcessEventsUntil([&] { return recorder.Count("Write") == 1; }, kWaitMs));
  auto first = server.Accept();
  ASSERT_TRUE(first);
  const std::intptr_t firstHandle = socket.Handle();

  socket.Deactivate();
  socket.Activate();
  ASSERT_TRUE(ProcessEventsUntil([&] { return recorder.Count("Write") == 2; }, kWaitMs));
  auto second = server.Accept();
  ASSERT_TRUE(second);
  EXPECT_NE(socket.Handle(), firstHandle);
  EXPECT_THAT(recorder.events, ElementsAre("Lookup", "Connecting", "Connected", "Write", "Disconnect",
                                           "Lookup", "Connecting", "Connected", "Write"));
  char byte;
  // The old peer sees the end of its stream, while the byte sent next arrives at the second peer.
  EXPECT_EQ(first->Receive(&byte, 1, kWaitMs), 0);
  EXPECT_EQ(socket.SendBuf("n", 1), 1);
  EXPECT_EQ(second->Receive(&byte, 1, kWaitMs), 1);
  EXPECT_EQ(byte, 'n');
}

// The credentials path: inside a read handler a modal dialog runs a nested loop, in which other
// sockets and later bytes of the same socket are still delivered; then the handler reconnects.
TEST(ClientSocketTest, HandlerWithNestedLoopCanReconnectItsOwnSocket) {
  Server server;
  ClientSocket protectedChannel(nullptr), otherChannel(nullptr);
  Recorder other(otherChannel);
  std::unique_ptr<BlockingSocket> protectedPeer, otherPeer;
  std::vector<std::string> events;
  std::string laterBytes;
  // Tells the outer call of the read handler from the one the nested loop makes, which just
  // collects its bytes and returns.
  bool inDialog = false;
  protectedChannel.OnConnected = [&](ClientSocket&) { events.push_back("Connected"); };
  protectedChannel.OnDisconnect = [&](ClientSocket&) { events.push_back("Disconnect"); };
  protectedChannel.OnRead = [&](ClientSocket& s) {
    const std::string bytes = Recorder::ReadAll(s);
    if (inDialog) {
      laterBytes += bytes;
      return;
    }
    if (bytes.rfind("HTTP/1.0 401", 0) != 0) return;
    // What arrives while the dialog is open.
    otherPeer->SendAll("HTTP/1.0 200 OK\r\n", kWaitMs);
    protectedPeer->SendAll("later", kWaitMs);
    inDialog = true;
    // Ends when both sockets have delivered. On a timeout the handler carries on, and the checks
    // at the end report what was missing.
    ProcessEventsUntil([&] { return !other.received.empty() && !laterBytes.empty(); }, kWaitMs);
    inDialog = false;
    events.push_back("Dialog closed");
    // Runs inside the socket's own read handler. Deactivate notifies before it returns, hence
    // "Disconnect" right behind "Dialog closed"; the second "Connected" is the fourth event
    // awaited below.
    s.Deactivate();
    s.Activate();
  };

  Activate(protectedChannel, server.listener.Port());
  // Both channels use one listener, so accepting before the other is activated pairs each peer
  // with its channel.
  protectedPeer = server.Accept();
  Activate(otherChannel, server.listener.Port());
  otherPeer = server.Accept();
  ASSERT_TRUE(protectedPeer && otherPeer);
  ASSERT_TRUE(ProcessEventsUntil(
      [&] { return events.size() == 1 && other.Count("Connected") == 1; }, kWaitMs));

  protectedPeer->SendAll("HTTP/1.0 401 Unauthorized\r\n", kWaitMs);
  ASSERT_TRUE(ProcessEventsUntil([&] { return events.size() == 4; }, kWaitMs));
  EXPECT_THAT(events, ElementsAre("Connected", "Dialog closed", "Disconnect", "Connected"));
  EXPECT_EQ(other.received, "HTTP/1.0 200 OK\r\n");
  EXPECT_EQ(laterBytes, "later");
  EXPECT_TRUE(server.Accept()) << "the reconnection is a new connection";
}

enum class Where { Connected, Read, Disconnect, Error };

struct DeletingHandler {
  const char* Name;
  Where Place;  // the handler that deletes the socket
};

const DeletingHandler kDeletingHandlers[] = {{"connected", Where::Connected},
                                             {"read", Where::Read},
                                             {"disconnect on peer close", Where::Disconnect},
                                             {"error", Where::Error}};

class ClientSocketDeletingHandler : public ::testing::TestWithParam<DeletingHandler> {};

TEST_P(ClientSocketDeletingHandler, MayDeleteItsOwnSocket) {
  const Where where = GetParam().Place;
  Server server;
  auto* socket = new ClientSocket(nullptr);
  bool deleted = false;
  // The lambda lives in the test and not in the socket, so setting the flag after the delete is
  // valid. The handlers, however, belong to the socket: destroy has to be the last thing they do.
  auto destroy = [&](ClientSocket& s) {
    delete &s;
    deleted = true;
  };
  socket->OnConnected = [&](ClientSocket& s) {
    if (where == Where::Connected) destroy(s);
  };
  socket->OnRead = [&](ClientSocket& s) {
    if (where == Where::Read) destroy(s);
  };
  socket->OnDisconnect = [&](ClientSocket& s) {
    if (where == Where::Disconnect) destroy(s);
  };
  socket->OnError = [&](ClientSocket& s, SocketErrorKind, int& code) {
    code = 0;
    if (where == Where::Error) destroy(s);
  };
  // The error case needs a port where nobody listens; the others connect to the server.
  Activate(*socket, where == Where::Error ? FreeLoopbackPort() : server.listener.Port());
  auto peer = where == Where::Error ? nullptr : server.Accept();
  if (peer) {
    // Triggers the read case. In the disconnect case nobody reads these bytes, so the close comes
    // behind unread data.
    peer->SendAll("data", kWaitMs);
    if (where == Where::Disconnect) peer->Close();
  }
  // If no handler deleted the socket, the test does, so that it is freed exactly once either way.
  if (!ProcessEventsUntil([&] { return deleted; }, kWaitMs)) delete socket;
  EXPECT_TRUE(deleted);
  // Gives events still queued for the deleted socket a chance to be delivered and show up as a
  // crash.
  DrainEvents();
}

INSTANTIATE_TEST_SUITE_P(Handlers, ClientSocketDeletingHandler, ::testing::ValuesIn(kDeletingHandlers),
                         test_support::NamedBy(&DeletingHandler::Name));

TEST(ClientSocketTest, SendingToAClosedPeerFailsWithoutKillingTheProcess) {
  Server server;
  ClientSocket socket(nullptr);
  Recorder recorder(socket);
  Activate(socket, server.listener.Port());
  ASSERT_TRUE(ProcessEventsUntil([&] { return recorder.Count("Write") > 0; }, kWaitMs));
  server.Accept()->Close();
  // No loop turn in between: the socket has not yet noticed the close, so the sends hit the
  // reset connection; a broken-pipe signal would end the test program here.
  int result = 0;
  // The first sends may succeed, as the system accepts the bytes before the peer's reset comes
  // back. The short sleeps give it time to arrive, for up to 100 attempts.
  for (int attempt = 0; attempt < 100 && result != -1; ++attempt) {
    result = socket.SendBuf("ping", 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(result, -1);
}

}  // namespace
}  // namespace platform
