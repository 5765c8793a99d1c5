// The stream client driven through a scripted channel socket: the test decides when the socket
// connects, how the unit's bytes are split into reads and when the unit closes.
#include "client/server_push_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "client/authorization_prompt.h"
#include "model/connection_record.h"
#include "platform/core/application.h"
#include "platform/core/debug_output.h"
#include "platform/core/error.h"
#include "platform/core/thread.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/image_view.h"
#include "platform/media/bitmap.h"
#include "platform/media/jpeg_picture.h"
#include "tests/support/case_names.h"
#include "tests/support/failing_allocation.h"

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
  // The bytes are in the socket, but their read notification has not been delivered yet.
  void Pending(const Bytes& piece) { Unread.insert(Unread.end(), piece.begin(), piece.end()); }
  void PeerCloses() { Close(); }
  // The last bytes and the close arrive together: only the disconnect is notified.
  void LastBytesAndClose(const Bytes& piece) {
    Unread.insert(Unread.end(), piece.begin(), piece.end());
    Close();
  }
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
    for (int n = 1; n < kChannelCount; ++n) data.Panes.ImageDisplay[n] = &otherPanes[n - 1];
  }
  ~ScriptedChannel() override {
    data.ClientRunning = false;  // as Disconnect does: no "Connection Lost" while closing
    client.reset();
  }

  void Connect() {
    client = std::make_unique<TServerPushClient>(
        data,
        [this](const std::string& host, std::uint16_t port) {
          auto made = std::make_unique<ScriptedSocket>(host, port);
          sockets.push_back(made.get());
          return made;
        },
        readTimeout);
  }
  ScriptedSocket& Socket(int n = 0) { return *sockets.at(std::size_t(n)); }
  bool PaneShows(int pictures) {
    return platform::ProcessEventsUntil([&] { return pane.PicturesShown() >= pictures; }, kWaitMs);
  }

  // The display threads' synchronised calls run from the event loop, as the control has them.
  platform::WakeMainThreadHook wake{[] { platform::PostToGuiThread([] { platform::RunSynchronisedCalls(); }); }};
  platform::ImageView pane{nullptr, nullptr};
  platform::ImageView otherPanes[kChannelCount - 1] = {{nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}};
  TConnectionRecord data;
  std::vector<ScriptedSocket*> sockets;
  std::unique_ptr<AuthorizationPrompt> prompt;  // outlives the client attached to it
  std::unique_ptr<TServerPushClient> client;
  std::chrono::milliseconds readTimeout = TServerPushClient::kDefaultReadTimeout;
  const Bytes picture = platform::EncodeJpeg(platform::Bitmap(64, 48), 90);
  const Bytes head = Text("HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=b\r\n\r\n");
  const Bytes part = Text("--b\r\nContent-Type: image/jpeg\r\n\r\n");
  const Bytes reply = Cat({head, part, picture, Text("\r\n--b\r\n")});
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
    test_support::NamedBy(&SplitCase::name));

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

TEST_F(ScriptedChannel, A401IsDiscardedAndTheChannelReconnectsWithTheCredentials) {
  int asked = 0;
  prompt = std::make_unique<AuthorizationPrompt>(data.Credentials, [&] {
    ++asked;
    return std::string("dXNlcjpwYXNz");
  });
  data.Authorization = prompt.get();
  Connect();
  Socket().Accept();
  const Bytes unauthorized = Text("HTTP/1.0 401 Unauthorized\r\n\r\n");
  Socket().Arrive(Cat({unauthorized, reply}));  // pictures in the same read are not used
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return Socket().Activations == 2; }, kWaitMs));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(data.Credentials, "dXNlcjpwYXNz");
  EXPECT_EQ(data.ChannelState[0], 0) << "the unit had not closed: the disconnect handling ran";
  EXPECT_EQ(data.StatusText[0], "Disconnecting host");
  EXPECT_EQ(data.Counters.FoundCount[0], 0);

  Socket().Sent.clear();
  Socket().Accept();
  EXPECT_EQ(Socket().Sent,
            "GET /live.cgi?camera=3&quality=med&session=417 HTTP/1.0\r\nAuthorization: Basic dXNlcjpwYXNz\r\n\r\n");

  // Refused although they were sent: the read is discarded, nothing more happens.
  Socket().Arrive(Cat({unauthorized, reply}));
  platform::ProcessEvents(50);
  EXPECT_EQ(Socket().Activations, 2);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(data.ChannelState[0], 2);
  EXPECT_EQ(data.Counters.FoundCount[0], 0);
}

// The credentials dialog may stay open for long: a channel whose unit answered 401 and kept
// the connection waits for the answer, however long it receives nothing meanwhile.
TEST_F(ScriptedChannel, AChannelWaitingForCredentialsOutlastsTheReadTimeout) {
  readTimeout = std::chrono::milliseconds(20);
  std::int16_t stateWhileAsking = -1;
  prompt = std::make_unique<AuthorizationPrompt>(data.Credentials, [&] {
    platform::ProcessEventsUntil([] { return false; }, 20 * int(readTimeout.count()));  // as a modal dialog
    stateWhileAsking = data.ChannelState[0];
    return std::string("dXNlcjpwYXNz");
  });
  data.Authorization = prompt.get();
  Connect();
  Socket().Accept();
  Socket().Arrive(Text("HTTP/1.0 401 Unauthorized\r\n\r\n"));
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return Socket().Activations == 2; }, kWaitMs));
  EXPECT_EQ(stateWhileAsking, 2);
}

// A busy event loop reads late: bytes waiting in the socket when the read timeout passes are not
// silence, and the picture they carry is shown once they are read.
TEST_F(ScriptedChannel, BytesWaitingUnreadOutlastTheReadTimeout) {
  readTimeout = std::chrono::milliseconds(20);
  Connect();
  Socket().Accept();
  Socket().Pending(reply);
  platform::ProcessEventsUntil([] { return false; }, 10 * int(readTimeout.count()));
  EXPECT_EQ(data.ChannelState[0], 2);
  Socket().Arrive({});
  EXPECT_TRUE(PaneShows(1));
  EXPECT_EQ(Socket().Activations, 1);
}

// The unit's last picture and its close come in one notification: the picture is still shown,
// and "Connection Lost" stands over it, not under it.
TEST_F(ScriptedChannel, ConnectionLostStandsOverTheLastPictureOfAClosedStream) {
  platform::Bitmap white(320, 240);
  for (int y = 0; y < white.Height(); ++y)
    for (int x = 0; x < white.Width(); ++x) white.SetPixel(x, y, platform::kWhite);
  const Bytes last = platform::EncodeJpeg(white, 90);
  Connect();
  Socket().Accept();
  Socket().Arrive(reply);
  ASSERT_TRUE(PaneShows(1));
  data.ClientRunning = true;
  Socket().LastBytesAndClose(Cat({part, last, Text("\r\n--b\r\n")}));
  ASSERT_TRUE(PaneShows(2));
  platform::ProcessEventsUntil([] { return false; }, 100);  // anything still queued runs
  EXPECT_EQ(data.StatusText[0], "Disconnecting host");
  ASSERT_EQ(pane.HeldKind(), platform::ImageView::PictureKind::Bitmap);
  const platform::Bitmap& held = pane.HeldPixels();
  ASSERT_EQ(held.Width(), 320);
  EXPECT_GT(platform::RedOf(held.PixelAt(160, 230)), 240);  // the last picture, white, below the notice
  int dark = 0;  // the notice's black box near the top
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 320; ++x) dark += platform::RedOf(held.PixelAt(x, y)) < 16;
  EXPECT_GT(dark, 100);
}

// Every end marker found is a picture displayed, dropped or undecodable, in each layout where
// a channel has its own pane.
struct LayoutCase {
  const char* name;
  PaneLayout::Kind layout;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class UndecodableCounted : public ScriptedChannel, public testing::WithParamInterface<LayoutCase> {};

TEST_P(UndecodableCounted, FoundIsDisplayedDroppedOrUndecodable) {
  data.Settings.LayoutKind = GetParam().layout;
  const int channels = data.Settings.LayoutKind.ChannelCount();
  for (int n = 1; n < channels; ++n) {
    data.Settings.Host[n] = "127.0.0.1";
    data.Settings.Port[n] = 8080;
  }
  // Declares 8192 x 8192 in 31 bytes: refused by the decoder.
  const Bytes refused = {0xFF, 0xD8, 0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x20, 0x00, 0x20, 0x00, 0x01, 0x01,
                         0x11, 0x00, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x12,
                         0x34, 0x56, 0x78, 0xFF, 0xD9};
  const Bytes corrupt = Cat({{0xFF, 0xD8}, Bytes(40, 0x55), {0xFF, 0xD9}});
  Connect();
  ASSERT_EQ(int(sockets.size()), channels);
  const ChannelCounters& counted = data.Counters;
  for (int n = 0; n < channels; ++n) {
    SCOPED_TRACE("channel " + std::to_string(n));
    const platform::ImageView& view = *data.Panes.ImageDisplay[n];
    const auto handled = [&] {
      return counted.DisplayedCount[n] + counted.DroppedCount[n] + counted.UndecodableCount[n];
    };
    Socket(n).Accept();
    Socket(n).Arrive(Cat({head, part, picture}));
    ASSERT_TRUE(platform::ProcessEventsUntil([&] { return view.PicturesShown() == 1; }, kWaitMs));
    Socket(n).Arrive(Cat({part, refused}));
    ASSERT_TRUE(platform::ProcessEventsUntil([&] { return handled() == 2; }, kWaitMs));
    Socket(n).Arrive(Cat({part, corrupt}));
    ASSERT_TRUE(platform::ProcessEventsUntil([&] { return handled() == 3; }, kWaitMs));
    Socket(n).Arrive(Cat({part, picture}));
    ASSERT_TRUE(platform::ProcessEventsUntil([&] { return view.PicturesShown() == 2; }, kWaitMs));
    EXPECT_EQ(counted.FoundCount[n], 4);
    EXPECT_EQ(counted.DisplayedCount[n], 2);
    EXPECT_EQ(counted.DroppedCount[n], 0);
    EXPECT_EQ(counted.UndecodableCount[n], 2);
    EXPECT_EQ(view.HeldPixels().Width(), 64);  // the refused ones left the picture before
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, UndecodableCounted,
                         testing::Values(LayoutCase{"full", PaneLayout::Full}, LayoutCase{"quad", PaneLayout::Quad},
                                         LayoutCase{"picture in picture", PaneLayout::PinP}),
                         test_support::NamedBy(&LayoutCase::name));

// In a multi-camera layout a picture goes to the panes that show its camera (its details
// header's number); one whose camera no pane shows is counted as unshown, so that here too
// every end marker found is counted once.
TEST_F(ScriptedChannel, MultiCameraLayoutCountsEveryPictureOnce) {
  data.Settings.LayoutKind = PaneLayout::Nine;
  data.Settings.CGIType = CGITypeEnum::TALMOR;  // details in a comment segment
  for (int pane = 0; pane < 9; ++pane) data.Settings.PaneCamera[pane] = std::int16_t(pane + 3);
  const auto ofCamera = [&](const std::string& number) {
    const std::string text = "Number: " + number + "\r\n";
    const Bytes comment = Cat({{0xFF, 0xFE, 0x00, std::uint8_t(text.size() + 2)}, Text(text)});
    return Cat({{0xFF, 0xD8}, comment, Bytes(picture.begin() + 2, picture.end())});
  };
  const Bytes corrupt = Cat({{0xFF, 0xD8}, Bytes(40, 0x55), {0xFF, 0xD9}});
  Connect();
  const ChannelCounters& counted = data.Counters;
  const auto handled = [&] {
    return counted.DisplayedCount[0] + counted.RoutedCount[0] + counted.DroppedCount[0] +
           counted.UndecodableCount[0] + counted.UnshownCount[0];
  };
  Socket().Accept();
  Socket().Arrive(Cat({head, part, picture}));  // no details header: no camera
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return handled() == 1; }, kWaitMs));
  Socket().Arrive(Cat({part, ofCamera("3")}));
  ASSERT_TRUE(PaneShows(1));
  Socket().Arrive(Cat({part, ofCamera("2")}));  // in no pane
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return handled() == 3; }, kWaitMs));
  Socket().Arrive(Cat({part, corrupt}));
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return handled() == 4; }, kWaitMs));
  EXPECT_EQ(counted.FoundCount[0], 4);
  EXPECT_EQ(counted.RoutedCount[0], 1);
  EXPECT_EQ(counted.UnshownCount[0], 2);
  EXPECT_EQ(counted.UndecodableCount[0], 1);
  EXPECT_EQ(counted.DisplayedCount[0], 0) << "the multi-camera layouts' Fps figure stays 0";
  EXPECT_EQ(pane.PicturesShown(), 1);
}

// A socket that cannot be made (the system refuses one, or memory runs out) leaves its channel
// idle with "Socket Error"; the other channels connect, and the client is deleted as usual.
TEST_F(ScriptedChannel, ASocketThatCannotBeMadeLeavesADeletableClient) {
  data.Settings.LayoutKind = PaneLayout::Quad;
  for (int n = 1; n < kChannelCount; ++n) data.Settings.Host[n] = "127.0.0.1";
  int made = 0;
  client = std::make_unique<TServerPushClient>(data, [&](const std::string& host, std::uint16_t port) -> std::unique_ptr<ChannelSocket> {
    switch (made++) {
      case 1: throw std::bad_alloc();
      case 2: throw platform::Error(platform::ErrorCode::ConnectFailed, "no socket");
      default: {
        auto socket = std::make_unique<ScriptedSocket>(host, port);
        sockets.push_back(socket.get());
        return socket;
      }
    }
  });
  ASSERT_EQ(made, 4);
  for (int n = 0; n < kChannelCount; ++n) {
    const bool refused = n == 1 || n == 2;
    EXPECT_EQ(client->GetSocket(n) == nullptr, refused) << n;
    EXPECT_EQ(data.ChannelState[n], refused ? 0 : 1) << n;
    if (refused) {
      EXPECT_EQ(data.StatusText[n], "Socket Error") << n;
    }
  }
  Socket(0).Accept();
  Socket(0).Arrive(reply);
  ASSERT_TRUE(PaneShows(1));
  data.ClientRunning = false;
  client.reset();
  EXPECT_EQ(data.ClientExists, 0);
}

// Every allocation of a quad client's construction fails in turn: the client either never comes
// about (its own memory) or is built as far as it got, and is deleted as usual.
TEST_F(ScriptedChannel, AClientWhoseConstructionRunsOutOfMemoryCanBeDeleted) {
  data.Settings.LayoutKind = PaneLayout::Quad;
  for (int n = 1; n < kChannelCount; ++n) data.Settings.Host[n] = "127.0.0.1";
  data.TraceEnabled = true;
  platform::ScriptedDialogs dialogs;
  platform::DebugCapture trace;
  const auto factory = [](const std::string& host, std::uint16_t port) -> std::unique_ptr<ChannelSocket> {
    return std::make_unique<ScriptedSocket>(host, port);
  };
  for (long nth = 1;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth));
    bool failed = false, threw = false;
    {
      FailingAllocation failing(nth);
      try {
        client = std::make_unique<TServerPushClient>(data, factory);
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      failed = failing.Failed();
    }
    if (!failed) break;
    if (threw) {
      EXPECT_EQ(nth, 1) << "the constructor let a failure escape";
      EXPECT_EQ(data.ClientExists, 0);
      continue;
    }
    data.ClientRunning = false;
    client.reset();
    EXPECT_EQ(data.ClientExists, 0);
  }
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
