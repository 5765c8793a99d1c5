// The stream client driven through a scripted channel socket: the test decides when the socket
// connects, how the unit's bytes are split into reads and when the unit closes.
#include "client/server_push_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/connection_record.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/image_view.h"
#include "platform/jpeg_picture.h"
#include "platform/thread.h"
#include "tests/support/test_names.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kWaitMs = 5000;

// A connection whose notifications and bytes the test delivers by hand.
class ScriptedSocket final : public ChannelSocket {
 public:
  ScriptedSocket(std::string host, std::uint16_t port) : Host(std::move(host)), Port(port) {}

  // The unit accepts: the notifications of a connection being made, in the platform's order.
  void Accept() {
    OnLookup(*this);
    OnConnecting(*this);
    IsConnected = true;
    OnConnected(*this);
    OnWrite(*this);
  }
  // The bytes arrive as one read notification.
  void Arrive(const Bytes& piece) {
    Unread.insert(Unread.end(), piece.begin(), piece.end());
    OnRead(*this);
  }
  void PeerCloses() { Close(); }
  void Refuse() {
    OnLookup(*this);
    OnConnecting(*this);
    int code = 111;
    OnError(*this, code);
    ErrorCodeLeft = code;
  }

  void Activate() override {
    IsActive = true;
    ++Activations;
  }
  void Deactivate() override { Close(); }
  bool Active() const override { return IsActive; }
  int ReceiveLength() const override { return int(Unread.size()); }
  int ReceiveBuf(void* buffer, int count) override {
    const int n = std::min(count, ReceiveLength());
    std::memcpy(buffer, Unread.data(), std::size_t(n));
    Unread.erase(Unread.begin(), Unread.begin() + n);
    return n;
  }
  int SendBuf(const void* data, int count) override {
    Sent.append(static_cast<const char*>(data), std::size_t(count));
    return count;
  }
  std::intptr_t Handle() const override { return IsActive ? reinterpret_cast<std::intptr_t>(this) : 0; }

  const std::string Host;
  const std::uint16_t Port;
  int Activations = 0;
  std::string Sent;
  int ErrorCodeLeft = -1;

 private:
  void Close() {
    if (IsConnected) {
      IsConnected = false;
      OnDisconnect(*this);
    }
    IsActive = false;
  }
  bool IsActive = false;
  bool IsConnected = false;
  Bytes Unread;
};

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// A full-layout QUILLON connection to camera 3, with pane 0's picture view.
class ScriptedChannel : public testing::Test {
 protected:
  ScriptedChannel() {
    data.TraceEnabled = false;
    data.Settings.Host[0] = "127.0.0.1";
    data.Settings.Port[0] = 8080;
    data.Settings.Session[0] = 417;
    data.Settings.ChannelResolution[0] = ResolutionEnum::Medium;
    data.Settings.CGIType = CGITypeEnum::QUILLON;
    data.Settings.PaneCamera[0] = 3;
    data.Panes.ImageDisplay[0] = &pane;
  }
  ~ScriptedChannel() override {
    data.ClientRunning = false;  // as Disconnect does: no "Connection Lost" while closing
    client.reset();
  }

  void Connect() {
    client = std::make_unique<TServerPushClient>(data, [this](const std::string& host, std::uint16_t port) {
      auto made = std::make_unique<ScriptedSocket>(host, port);
      sockets.push_back(made.get());
      return made;
    });
  }
  ScriptedSocket& Socket() { return *sockets.at(0); }
  bool PaneShows(int pictures) {
    return platform::ProcessEventsUntil([&] { return pane.PicturesShown() >= pictures; }, kWaitMs);
  }

  // The display threads' synchronised calls run from the event loop, as the control has them.
  platform::WakeMainThreadHook wake{[] { platform::PostToGuiThread([] { platform::RunSynchronisedCalls(); }); }};
  platform::ImageView pane{nullptr, nullptr};
  TConnectionRecord data;
  std::vector<ScriptedSocket*> sockets;
  std::unique_ptr<TServerPushClient> client;
  const Bytes picture = platform::EncodeJpeg(platform::Bitmap(64, 48), 90);
  const Bytes reply = Cat({Text("HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=b\r\n\r\n"
                                "--b\r\nContent-Type: image/jpeg\r\n\r\n"),
                           picture, Text("\r\n--b\r\n")});
};

TEST_F(ScriptedChannel, ConnectingSendsTheRequestOfTheChannel) {
  Connect();
  ASSERT_EQ(sockets.size(), 1u);
  EXPECT_EQ(Socket().Host, "127.0.0.1");
  EXPECT_EQ(Socket().Port, 8080);
  EXPECT_EQ(Socket().Activations, 1);
  EXPECT_EQ(data.ChannelState[0], 1);
  Socket().Accept();
  EXPECT_EQ(data.ChannelState[0], 2);
  EXPECT_EQ(data.StatusText[0], "Write to host");
  EXPECT_EQ(Socket().Sent, "GET /live.cgi?camera=3&quality=med&session=417 HTTP/1.0\r\n\r\n");
}

// Where the reads of the reply end; the status line always arrives whole in the first.
struct SplitCase {
  const char* name;
  std::vector<std::size_t> endsBeforeReplyEnd;  // counted back from the reply's end
  bool everyPictureByte = false;                // and a read for every byte of the picture
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

constexpr std::size_t kAfterPicture = 7;  // the boundary after the picture

class ReadsSplit : public ScriptedChannel, public testing::WithParamInterface<SplitCase> {};

TEST_P(ReadsSplit, ReachTheCutterAndThePane) {
  Connect();
  Socket().Accept();
  std::size_t from = 0;
  std::vector<std::size_t> ends;
  for (const std::size_t back : GetParam().endsBeforeReplyEnd) ends.push_back(reply.size() - back);
  if (GetParam().everyPictureByte)
    for (std::size_t back = picture.size() + kAfterPicture; back > kAfterPicture; --back)
      ends.push_back(reply.size() - back);
  ends.push_back(reply.size());
  for (const std::size_t to : ends) {
    Socket().Arrive(Bytes(reply.begin() + long(from), reply.begin() + long(to)));
    from = to;
  }
  ASSERT_TRUE(PaneShows(1));
  EXPECT_EQ(pane.HeldPixels().Width(), 64);
  EXPECT_EQ(data.Counters.FoundCount[0], 1);
  EXPECT_EQ(data.Counters.DroppedCount[0], 0);
  EXPECT_EQ(data.Counters.BytesReceived[0], reply.size());
  EXPECT_EQ(data.StatusText[0], "Read from host");
}

INSTANTIATE_TEST_SUITE_P(
    TServerPushClient, ReadsSplit,
    testing::Values(SplitCase{"one read", {}},
                    SplitCase{"end marker split FF and D9", {kAfterPicture + 1}},
                    SplitCase{"picture in three reads", {kAfterPicture + 300, kAfterPicture + 2}},
                    SplitCase{"every byte of the picture", {}, true}),
    [](const testing::TestParamInfo<SplitCase>& info) { return TestName(info.param.name); });

TEST_F(ScriptedChannel, UnitClosingShowsTheStatusAndMarksTheLastPicture) {
  Connect();
  Socket().Accept();
  Socket().Arrive(reply);
  ASSERT_TRUE(PaneShows(1));
  data.ClientRunning = true;
  Socket().PeerCloses();
  EXPECT_EQ(data.StatusText[0], "Disconnecting host");
  EXPECT_EQ(data.ChannelState[0], 0);
  EXPECT_EQ(pane.HeldKind(), platform::ImageView::PictureKind::Bitmap);  // "Connection Lost" drawn
}

TEST_F(ScriptedChannel, ARefusedConnectionShowsSocketErrorAndIsHandled) {
  Connect();
  Socket().Refuse();
  EXPECT_EQ(data.StatusText[0], "Socket Error");
  EXPECT_EQ(Socket().ErrorCodeLeft, 0);
  EXPECT_EQ(data.ChannelState[0], 1);  // an error alone changes no state
  EXPECT_TRUE(Socket().Sent.empty());
}

}  // namespace
