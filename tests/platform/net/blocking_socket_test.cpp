/*
 * Exercises the blocking sockets over real loopback connections: a listener takes port 0, a client
 * connects to the port it reports, and the accepted socket plays the peer. Waits end in distinct
 * ways that the tests tell apart: Accept gives null and Receive -1 when time runs out, Receive
 * gives 0 once the peer has closed, while Connect and SendAll throw an Error. One thread can set
 * up a connection, but a transfer larger than the buffers needs a second thread to work the other
 * end. The last part is a table of calls that must fail, each with a piece of the text its error
 * must contain.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/error.h"
#include "platform/net/blocking_socket.h"
#include "tests/platform/net/net_test_support.h"
#include "tests/support/case_names.h"

namespace platform {
namespace {

using ::testing::HasSubstr;
using net_test::kLoopback;
using net_test::kWaitMs;
using net_test::ReturnsWithin;

// Asks for no more than is still due, so bytes beyond count stay in the socket for the next read.
// A time-out or a closed peer ends the loop early and the result is then shorter than count, which
// callers notice by comparing it.
std::string ReceiveExactly(BlockingSocket& socket, std::size_t count) {
  std::string bytes;
  char chunk[65536];
  while (bytes.size() < count) {
    const long received = socket.Receive(chunk, std::min(sizeof chunk, count - bytes.size()), kWaitMs);
    if (received <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(received));
  }
  return bytes;
}

TEST(BlockingSocketTest, ExchangesBytesAndReportsBothEnds) {
  TcpListener listener;
  listener.Listen(kLoopback, 0);
  ASSERT_NE(listener.Port(), 0);
  EXPECT_EQ(listener.Address(), kLoopback);

  BlockingSocket client;
  EXPECT_FALSE(client.Connected());
  // Connect can return before Accept is called, because the system completes the handshake and
  // queues the connection for the listener. That is why no second thread is needed here.
  client.Connect(kLoopback, listener.Port(), kWaitMs);
  EXPECT_TRUE(client.Connected());
  auto server = listener.Accept(kWaitMs);
  ASSERT_TRUE(server);

  EXPECT_EQ(client.PeerAddress(), kLoopback);
  EXPECT_EQ(client.PeerPort(), listener.Port());
  EXPECT_EQ(client.LocalAddress(), kLoopback);
  EXPECT_EQ(server->PeerAddress(), kLoopback);
  EXPECT_EQ(server->PeerPort(), client.LocalPort());
  EXPECT_EQ(server->LocalPort(), listener.Port());

  client.SendAll("USER unit\r\n", kWaitMs);
  EXPECT_EQ(ReceiveExactly(*server, 11), "USER unit\r\n");

  // Far more than the socket buffers hold, so both sides must wait for each other.
  std::string payload(8 << 20, '\0');
  // The i * 7 term repeats every 256 bytes, so i / 4096 shifts the pattern by one in each
  // 4096-byte block: byte 0 is 0 and byte 4096 is 1. Blocks swapped or lost in transit therefore
  // change the data.
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7 + i / 4096);
  std::thread sender([&] { server->SendAll(payload, kWaitMs); });
  const std::string received = ReceiveExactly(client, payload.size());
  sender.join();
  // Compared inside EXPECT_TRUE so that a failure prints the size received, not two strings of 8
  // MB.
  EXPECT_TRUE(received == payload) << "received " << received.size() << " bytes";

  server->Close();
  char byte = 0;
  EXPECT_EQ(client.Receive(&byte, 1, kWaitMs), 0) << "peer close reads as 0";
}

TEST(BlockingSocketTest, WaitsEndWithNothingWhenTheirTimeOutPasses) {
  TcpListener listener;
  listener.Listen(kLoopback, 0);
  EXPECT_TRUE(ReturnsWithin(kWaitMs, [&] { EXPECT_EQ(listener.Accept(50), nullptr); }));

  BlockingSocket client;
  client.Connect(kLoopback, listener.Port(), kWaitMs);
  auto server = listener.Accept(kWaitMs);
  ASSERT_TRUE(server);
  char byte = 0;
  EXPECT_TRUE(ReturnsWithin(kWaitMs, [&] { EXPECT_EQ(client.Receive(&byte, 1, 50), -1); }));
  server->SendAll("x", kWaitMs);
  EXPECT_EQ(client.Receive(&byte, 1, kWaitMs), 1) << "still usable after a time-out";
  EXPECT_EQ(byte, 'x');
}

// A connection whose sending side has a small buffer, so what the receiver does not take soon
// makes the sender wait.
struct SendingPair {
  // Listening comes first so that the connect has a queue to enter. The server is null if Accept
  // times out, so each test asserts it before use.
  SendingPair() {
    listener.Listen(kLoopback, 0);
    client.SetSendBufferSize(4096);
    client.Connect(kLoopback, listener.Port(), kWaitMs);
    server = listener.Accept(kWaitMs);
  }
  TcpListener listener;
  BlockingSocket client;
  std::unique_ptr<BlockingSocket> server;
};

TEST(BlockingSocketTest, SendToAPeerThatNeverReadsTimesOut) {
  SendingPair pair;
  BlockingSocket& client = pair.client;
  ASSERT_TRUE(pair.server);
  const std::string flood(64 << 20, 'j');
  EXPECT_TRUE(ReturnsWithin(kWaitMs, [&] {
    try {
      client.SendAll(flood, 200);
      ADD_FAILURE() << "64 MB fitted into the buffers of a peer that never reads";
    } catch (const Error& error) {
      EXPECT_THAT(error.Message(), HasSubstr("Send timed out"));
    }
  }));
}

// The time-out is for a stalled peer: one that reads slowly but steadily gets everything, even
// when the whole transfer takes longer than the time-out.
TEST(BlockingSocketTest, SendToASlowButSteadyReaderCompletes) {
  SendingPair pair;
  BlockingSocket& client = pair.client;
  ASSERT_TRUE(pair.server);
  BlockingSocket* server = pair.server.get();
  const std::string data(3 << 20, 's');
  // Written by the reader thread without a lock, so the test may look at it only after the join.
  std::size_t received = 0;
  std::thread reader([&] {
    std::vector<char> chunk(64 << 10);
    while (received < data.size()) {
      const long n = server->Receive(chunk.data(), chunk.size(), kWaitMs);
      if (n <= 0) return;
      received += std::size_t(n);
      // At most 64 KB is taken per read, so 3 MB needs at least 48 reads, and 48 pauses of 40 ms
      // come to 1.92 s. That is longer than the 1000 ms given to SendAll, yet no single pause
      // comes near it.
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
  });
  // The macro catches a throw, so the join below is still reached; leaving the scope with a
  // joinable thread would end the whole program.
  EXPECT_NO_THROW(client.SendAll(data, 1000));
  reader.join();
  EXPECT_EQ(received, data.size());
}

TEST(BlockingSocketTest, ConnectToAListenerThatNeverAcceptsTimesOut) {
  // Backlog 0 queues one connection; later handshakes go unanswered, as an unreachable unit's.
  TcpListener listener;
  listener.Listen(kLoopback, 0, 0);
  std::vector<BlockingSocket> queued;
  bool timedOut = false;
  // How many connections fit before one goes unanswered is left to the system, so the loop tries
  // up to 8 and stops at the first time-out. Those that succeed are kept in the vector so that
  // they go on occupying the queue.
  for (int attempt = 0; attempt < 8 && !timedOut; ++attempt) {
    BlockingSocket client;
    EXPECT_TRUE(ReturnsWithin(kWaitMs, [&] {
      try {
        client.Connect(kLoopback, listener.Port(), 300);
        queued.push_back(std::move(client));
      } catch (const Error& error) {
        timedOut = true;
        EXPECT_THAT(error.Message(), HasSubstr("timed out"));
      }
    }));
  }
  EXPECT_TRUE(timedOut) << queued.size() << " connections queued without a time-out";
}

// The ports a failure case may need: one nobody listens on, one a listener holds.
struct FailurePorts {
  std::uint16_t Closed;
  std::uint16_t Busy;
};

struct SocketFailure {
  const char* Name;
  void (*Action)(const FailurePorts& ports);
  std::string (*Message)(const FailurePorts& ports);  // a part of the error's text
};

const SocketFailure kSocketFailures[] = {
    {"refused", [](const FailurePorts& p) { BlockingSocket().Connect(kLoopback, p.Closed, kWaitMs); },
     [](const FailurePorts& p) { return "Connection refused (127.0.0.1:" + std::to_string(p.Closed) + ")"; }},
    {"host name is not resolved", [](const FailurePorts&) { BlockingSocket().Connect("localhost", 80, kWaitMs); },
     [](const FailurePorts&) { return std::string("localhost"); }},
    {"send before connect", [](const FailurePorts&) { BlockingSocket().SendAll("x", kWaitMs); },
     [](const FailurePorts&) { return std::string("not connected"); }},
    {"receive before connect",
     [](const FailurePorts&) {
       char byte;
       BlockingSocket().Receive(&byte, 1, kWaitMs);
     },
     [](const FailurePorts&) { return std::string("not connected"); }},
    {"port in use", [](const FailurePorts& p) { TcpListener().Listen(kLoopback, p.Busy); },
     [](const FailurePorts&) { return std::string("in use"); }},
    {"accept before listen", [](const FailurePorts&) { TcpListener().Accept(kWaitMs); },
     [](const FailurePorts&) { return std::string("not listening"); }},
};

class BlockingSocketFailureTest : public ::testing::TestWithParam<SocketFailure> {};

TEST_P(BlockingSocketFailureTest, ThrowsAReadableError) {
  TcpListener busy;
  // This listener has to stay in scope until the action has run, since it is what keeps the Busy
  // port taken.
  busy.Listen(kLoopback, 0);
  const FailurePorts ports{FreeLoopbackPort(), busy.Port()};
  try {
    GetParam().Action(ports);
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_THAT(error.Message(), HasSubstr(GetParam().Message(ports)));
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, BlockingSocketFailureTest, ::testing::ValuesIn(kSocketFailures),
                         test_support::NamedBy(&SocketFailure::Name));

}  // namespace
}  // namespace platform
