// The viewer control against the simulated unit on loopback: routing of pictures to panes,
// the ends of a connection, reconnection, and the unit's fault modes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/server_push_client.h"
#include "display/display_thread.h"
#include "platform/core/debug_output.h"
#include "platform/gui/panel.h"
#include "tests/integration/live_view_support.h"
#include "tests/support/case_names.h"

namespace {

using live_view::LiveView;
using live_view::WaitUntil;

// Drives the viewer control in the test's own process against a unit that LiveView starts in its
// constructor, so a test must shape its UnitConfig before it creates the view. After that come
// layout and mode, then Connect, then WaitUntil, which processes the events that move a connection
// on; a test that only sleeps leaves the channels where they are. Results are read from the panes,
// the status texts and the channel counts, which go on counting over a reconnection. A
// DebugCapture sees only what is traced while it exists, so it is created before the calls it
// observes.
struct RoutingCase {
  const char* name;
  bool quad;
  MultiScreenEnum multi;
  std::vector<std::uint16_t> cameras;  // pane i shows cameras[i]
  int channels;
};
void PrintTo(const RoutingCase& c, std::ostream* os) { *os << c.name; }

class LiveViewRouting : public testing::TestWithParam<RoutingCase> {};

TEST_P(LiveViewRouting, EachChannelFillsItsOwnPane) {
  const RoutingCase& c = GetParam();
  LiveView view;
  // The quad is looked at first, then the multi-screen layout; a case with neither shows its only
  // camera in full.
  if (c.quad) {
    view.control.SetQuadMode(true);
    for (int i = 0; i < 4; ++i) view.control.SetQuadCamNum(i, c.cameras[i]);
  } else if (c.multi != MultiScreenEnum::Disabled) {
    view.control.SetMultiMode(c.multi);
    for (std::size_t i = 0; i < c.cameras.size(); ++i) view.control.SetCameoCamNum(int(i), c.cameras[i]);
  } else {
    view.control.SetFullCamNum(c.cameras[0]);
  }
  ASSERT_TRUE(view.control.Connect());
  // The layout alone decides how many channels the client opens, so this can be checked before a
  // picture has arrived.
  ASSERT_EQ(view.control.GetClient()->GetChannelCount(), c.channels);
  const int panes = int(c.cameras.size());
  ASSERT_TRUE(WaitUntil([&] {
    for (int i = 0; i < panes; ++i)
      if (!view.PaneShows(i, 3)) return false;
    return true;
  }));
  // Disconnecting first stops the counts, so the comparisons below do not race with arriving
  // pictures. The counts can still be read when the client is gone.
  view.control.Disconnect();

  for (int i = 0; i < panes; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(view.Counted(i).Displayed, 3u);
    // Equal numbers show that what channel i displayed went to pane i. In the quad case pane 0
    // must also carry the caption "Camera 3", so panes filled in plain camera order would fail.
    EXPECT_EQ(view.Counted(i).Displayed, std::uint64_t(view.Pane(i).PicturesShown()));
    EXPECT_EQ(view.Data().Panes.ImageHeader[i]->Caption(), "Camera " + std::to_string(c.cameras[i]));
    EXPECT_EQ(view.Pane(i).HeldPixels().Width(), 704);
  }
  // The remaining panes must have stayed empty. There may be more panes than channels, and a count
  // may be asked for only where a channel exists.
  for (int i = panes; i < TConnectionRecord::kPanes; ++i) {
    EXPECT_EQ(view.Pane(i).PicturesShown(), 0) << i;
    if (i < TConnectionRecord::kChannels) {
      EXPECT_EQ(view.Counted(i).Displayed, 0u) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LiveViewRouting,
                         testing::Values(RoutingCase{"full", false, MultiScreenEnum::Disabled, {6}, 1},
                                         RoutingCase{"quad", true, MultiScreenEnum::Disabled, {3, 1, 4, 2}, 4},
                                         RoutingCase{"picture in picture", false, MultiScreenEnum::PinP, {5, 7}, 2}),
                         test_support::NamedBy(&RoutingCase::name));

// Pure black pixels in the band at the top centre, where "Connection Lost" stands on its box.
int BlackPixelsAtTopCentre(const platform::Bitmap& bitmap) {
  // The band is 120 pixels wide and at most 80 high: for a picture 704 wide it covers x from 292
  // to 411, or 9600 pixels. Only the height is limited to the bitmap, so the width must be at
  // least 120.
  int black = 0;
  for (int y = 0; y < std::min(bitmap.Height(), 80); ++y)
    for (int x = bitmap.Width() / 2 - 60; x < bitmap.Width() / 2 + 60; ++x)
      if (bitmap.PixelAt(x, y) == platform::MakeColor(0, 0, 0)) ++black;
  return black;
}

// marked says whether "Connection Lost" must stand over the last picture: a live view that has
// ended gets the notice, a replay keeps its picture as it was.
struct ClosingCase {
  const char* name;
  bool playback;
  bool marked;
};
void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

class UnitClosing : public testing::TestWithParam<ClosingCase> {};

TEST_P(UnitClosing, MarksOnlyLivePictures) {
  const ClosingCase& c = GetParam();
  unitsim::UnitConfig config;
  config.CloseAfterPictures = 5;
  LiveView view(config);
  // PLAY keeps the replay moving, so that the unit gets to its fifth picture and closes;
  // ChannelSilence leaves the replay at STOP instead.
  if (c.playback) {
    view.control.SetPlayControl(PlayControlEnum::PLAY);
    view.control.SetPlaybackMode(true);
  }
  ASSERT_TRUE(view.control.Connect());
  ASSERT_TRUE(WaitUntil([&] { return view.Data().StatusText[0] == "Disconnecting host"; }));
  // One picture is enough, as the five that were sent may be dropped as well as displayed.
  ASSERT_GE(view.Pane(0).PicturesShown(), 1);
  EXPECT_EQ(view.Data().ChannelState[0], 0);
  if (c.marked) {
    // The kind tells whether the picture was drawn on: the notice turns what the pane holds into a
    // bitmap, while an untouched picture is still the JPEG that arrived.
    EXPECT_EQ(view.Pane(0).HeldKind(), platform::ImageView::PictureKind::Bitmap);
    EXPECT_EQ(view.Pane(0).HeldPixels().Width(), 704);
    EXPECT_GT(BlackPixelsAtTopCentre(view.Pane(0).HeldPixels()), 200);
  } else {
    EXPECT_EQ(view.Pane(0).HeldKind(), platform::ImageView::PictureKind::Jpeg);
  }
  // No reconnection follows: the connection timer is the only way to one, and its ticks do nothing.
  const TServerPushClient* client = view.control.GetClient();
  // The timer's handler is called by hand, and events are then processed for 100 ms, so a
  // reconnection begun by a tick would have the chance to show in the channel's state.
  for (int tick = 0; tick < 2; ++tick) {
    view.control.OnConnectionTimer();
    EXPECT_FALSE(WaitUntil([&] { return view.Data().ChannelState[0] != 0; }, 100));
  }
  EXPECT_EQ(view.control.GetClient(), client);
}

INSTANTIATE_TEST_SUITE_P(LiveViewConnectionEnd, UnitClosing,
                         testing::Values(ClosingCase{"live", false, true}, ClosingCase{"playback", true, false}),
                         test_support::NamedBy(&ClosingCase::name));

// A channel that receives nothing for the read timeout ends as if the unit had closed it, but
// only a live one: bytes that keep coming, however slowly, and a replay standing still keep it.
struct SilenceCase {
  const char* name;
  bool playback;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*shape)(unitsim::UnitConfig&);
  bool closed;
  // Counted from the second connection on, without the pictures of the warm-up.
  int leastPictures;  // shown by the end
  std::chrono::milliseconds readTimeout{300};
};
void PrintTo(const SilenceCase& c, std::ostream* os) { *os << c.name; }

class ChannelSilence : public testing::TestWithParam<SilenceCase> {};

TEST_P(ChannelSilence, ClosesOnlyALiveChannelThatReceivesNothing) {
  const SilenceCase& c = GetParam();
  unitsim::UnitConfig config;
  c.shape(config);
  LiveView view(config);
  // The unit draws a camera's first picture when first asked, which a slow (sanitizer) build
  // may take longer than the read timeout for: a first connection has it drawn.
  ASSERT_TRUE(view.control.Connect());
  ASSERT_TRUE(WaitUntil([&] { return view.PaneShows(0, 1); }));
  ASSERT_TRUE(view.control.Disconnect());
  // The pane's count is not reset by a reconnection, so later checks are relative to this number:
  // after one warm-up picture, the next wait is for the second.
  const int warmUpPictures = view.Pane(0).PicturesShown();

  // Set after the warm-up, so that the short limit cannot end the first connection while the unit
  // is still drawing.
  view.control.SetReadTimeout(c.readTimeout);
  if (c.playback) view.control.SetPlaybackMode(true);  // PlayControl STOP: the replay stands still
  platform::DebugCapture trace;
  ASSERT_TRUE(view.control.Connect());
  const TConnectionRecord& data = view.Data();
  ASSERT_TRUE(WaitUntil([&] { return view.PaneShows(0, warmUpPictures + 1); }));
  const TServerPushClient* client = view.control.GetClient();
  // The wait lasts up to six timeouts, 1.8 s for 300 ms. It returns true as soon as the channel
  // leaves state 2; a channel that must survive has to hold that state for the whole time.
  EXPECT_EQ(WaitUntil([&] { return data.ChannelState[0] != 2; }, 6 * int(c.readTimeout.count())), c.closed);
  // In the slow case six timeouts are 6 s, time for about four pictures of 1.4 s each, so asking
  // for three leaves some room.
  EXPECT_GE(view.Pane(0).PicturesShown(), warmUpPictures + c.leastPictures);
  // The trace line tells an end by timeout from a connection that ended for another reason.
  EXPECT_EQ(trace.Contains("TServerPushClient::ReadTimeout 0"), c.closed);
  // Only the channel ends; the client stays the same object and is not replaced.
  EXPECT_EQ(view.control.GetClient(), client);
  if (c.closed) {
    EXPECT_EQ(data.StatusText[0], "Disconnecting host");
    EXPECT_EQ(data.ChannelState[0], 0);
    EXPECT_EQ(view.Pane(0).HeldKind(), platform::ImageView::PictureKind::Bitmap);
    EXPECT_GT(BlackPixelsAtTopCentre(view.Pane(0).HeldPixels()), 200);
  } else {
    EXPECT_EQ(data.StatusText[0], "Read from host");
    EXPECT_EQ(view.Pane(0).HeldKind(), platform::ImageView::PictureKind::Jpeg);
  }
}

INSTANTIATE_TEST_SUITE_P(
    LiveViewConnectionEnd, ChannelSilence,
    testing::Values(
        SilenceCase{"live unit silent after a picture", false, [](unitsim::UnitConfig& u) { u.StallAfterPictures = 1; },
                    true, 1},
        // About 1.4 s per picture, in sends 20 ms apart; a timeout of a second, so that a unit
        // starved of the processor for a moment by a loaded machine is not taken for silent.
        SilenceCase{"live unit slower than a picture per timeout", false,
                    [](unitsim::UnitConfig& u) { u.BytesPerSecond = 15000; }, false, 3,
                    std::chrono::milliseconds(1000)},
        SilenceCase{"replay standing still and sending nothing", true,
                    [](unitsim::UnitConfig& u) { u.StallAfterPictures = 1; }, false, 1}),
    test_support::NamedBy(&SilenceCase::name));

std::uint64_t TotalBytes(const LiveView& view) {
  std::uint64_t total = 0;
  for (int n = 0; n < TConnectionRecord::kChannels; ++n) total += view.Counted(n).BytesReceived;
  return total;
}

TEST(LiveViewConnectionEnd, DisconnectCutsWhatIsLeftAndEndsEveryThread) {
  unitsim::UnitConfig config;
  // A high picture rate fills the sockets quickly once the test stops processing events.
  config.PicturesPerSecond = 100;
  LiveView view(config);
  view.control.SetQuadMode(true);
  ASSERT_TRUE(view.control.Connect());
  ASSERT_TRUE(WaitUntil([&] {
    for (int i = 0; i < 4; ++i)
      if (!view.PaneShows(i, 2)) return false;
    return true;
  }));
  // Without processing events, let bytes pile up unread on every connection.
  const auto unreadEverywhere = [&] {
    for (int n = 0; n < 4; ++n) {
      // A channel without a socket counts as not ready, so the condition holds only when all four
      // connections have bytes waiting.
      const ChannelSocket* socket = view.control.GetClient()->GetSocket(n);
      if (!socket || socket->ReceiveLength() == 0) return false;
    }
    return true;
  };
  // Sleeping is essential here: WaitUntil would process events and read the very bytes that should
  // pile up. The loop gives up after 500 x 10 ms = 5 s.
  for (int i = 0; i < 500 && !unreadEverywhere(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(unreadEverywhere());

  const std::uint64_t before = TotalBytes(view);
  platform::DebugCapture trace;
  EXPECT_TRUE(view.control.Disconnect());
  // Disconnect must collect what was waiting in the sockets, which shows as a higher byte total
  // than before the call.
  EXPECT_GT(TotalBytes(view), before);
  EXPECT_TRUE(trace.ContainsPrefix("Still Date Left To Collect "));
  EXPECT_EQ(view.control.GetClient(), nullptr);
  EXPECT_EQ(view.Data().ClientExists, 0);
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    // The trace writes the number and the word without a space, as in "Execute 0Finished", and the
    // text has to match exactly.
    EXPECT_TRUE(trace.Contains("TServerPushDisplayThread::Execute " + std::to_string(n) + "Finished"));
    // A disconnection asked for by the user leaves the last picture without the "Connection Lost"
    // notice, so it is still a JPEG.
    EXPECT_EQ(view.Pane(n).HeldKind(), platform::ImageView::PictureKind::Jpeg);
    EXPECT_EQ(view.Data().StatusText[n], "Disconnecting host");
  }
}

TEST(LiveViewDisplayThread, EndsSoonAfterTheTerminationRequest) {
  // Declared before the thread and so destroyed after it, because the thread works on this
  // record's data.
  TConnectionRecord data;
  data.TraceEnabled = true;
  platform::DebugCapture trace;
  TServerPushDisplayThread thread(data.ForDisplayThread(0), false);
  // The termination request is made only when the thread is known to be waiting; a request made
  // earlier could end it before its first wait and would not test the wake-up.
  ASSERT_TRUE(WaitUntil([&] { return trace.ContainsPrefix("TServerPushDisplayThread::Waiting : 0"); }));
  const auto asked = std::chrono::steady_clock::now();
  thread.Terminate();
  thread.WaitFor();
  // The thread waits at most 500 ms at a time; the bound leaves room for a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(1500));
  EXPECT_TRUE(thread.Finished());
}

// A file that cannot be opened gives an empty text, which then fails the counts of requests in the
// test below.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A host without an event loop (a script host) would read an empty status for ever: the channel
// moves on only through the loop.
TEST(LiveViewConnectionStatus, SaysSoUntilTheEventLoopRunsAfterConnect) {
  LiveView view(unitsim::UnitConfig{});
  ASSERT_TRUE(view.control.Connect());
  // No event has been processed since Connect, so the status must already explain the delay; the
  // wait that follows runs the loop and lets the channel move on.
  EXPECT_EQ(view.control.GetConnectionStatus(), "waiting for the host's message loop");
  EXPECT_TRUE(WaitUntil([&] { return view.control.GetConnectionStatus() == "Read from host"; }))
      << view.control.GetConnectionStatus();
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  // The search goes on one character after each hit, so overlapping hits count too: "aa" occurs
  // twice in "aaa".
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(LiveViewReconnection, ConnectTwiceMakesOneClientAndReconnectingTakesNewSessions) {
  const auto log = std::filesystem::temp_directory_path() /
                   ("live_view_requests_" + std::to_string(std::random_device{}()) + ".log");
  unitsim::UnitConfig config;
  config.LogPath = log.string();
  LiveView view(config);
  view.control.SetQuadMode(true);
  const auto allPanesShow = [&](int pictures) {
    return WaitUntil([&] {
      for (int i = 0; i < 4; ++i)
        if (!view.PaneShows(i, pictures)) return false;
      return true;
    });
  };

  platform::DebugCapture trace;
  ASSERT_TRUE(view.control.Connect());
  const TServerPushClient* first = view.control.GetClient();
  // A second Connect on a connected control succeeds but must keep the client; the trace confirms
  // that the constructor ran once.
  EXPECT_TRUE(view.control.Connect());
  EXPECT_EQ(view.control.GetClient(), first);
  ASSERT_TRUE(allPanesShow(2));
  const auto lines = trace.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "TServerPushClient::TServerPushClient"), 1);
  // A copy, so that the sessions of the next connection can be compared with these.
  const auto oldSessions = view.Data().Settings.Session;

  view.control.Disconnect();
  ASSERT_TRUE(view.control.Connect());
  // The target is worked out once, before the wait: if pane 3 has shown 5 pictures so far, all
  // four panes must reach 7.
  ASSERT_TRUE(allPanesShow(view.Pane(3).PicturesShown() + 2));
  view.control.Disconnect();
  const auto newSessions = view.Data().Settings.Session;
  EXPECT_NE(newSessions, oldSessions);

  view.unit.Stop();  // closes the log, which Windows cannot remove while it is open
  const std::string requests = ReadFile(log);
  // Four channels on each of two connections make 8 requests; the repeated Connect must not have
  // added one.
  EXPECT_EQ(Occurrences(requests, "GET /live.cgi?"), 8) << requests;
  // The text " HTTP/1.0" closes the number, so session 12 is not found in 123. Each new session
  // must have been used for exactly one request.
  for (int n = 0; n < 4; ++n)
    EXPECT_EQ(Occurrences(requests, "&session=" + std::to_string(newSessions[n]) + " HTTP/1.0"), 1) << requests;
  std::filesystem::remove(log);
}

struct FaultCase {
  const char* name;
  void (*shape)(unitsim::UnitConfig&);
  // The average must be greater than this, so 0 asks only for at least one byte per picture.
  std::uint64_t smallestAverage;  // bytes per picture
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class UnitFault : public testing::TestWithParam<FaultCase> {};

TEST_P(UnitFault, EveryPictureSentArrivesWhole) {
  constexpr std::uint64_t kPictures = 12;
  const FaultCase& c = GetParam();
  unitsim::UnitConfig config;
  config.CloseAfterPictures = long(kPictures);
  config.PicturesPerSecond = 50;
  // The case's shape is applied last, so it could override the common settings above.
  c.shape(config);
  LiveView view(config);
  ASSERT_TRUE(view.control.Connect());
  const TConnectionRecord& data = view.Data();
  // The status alone is not enough: the connection may end while pictures still wait to be
  // displayed, so the test also waits until all twelve are accounted for.
  ASSERT_TRUE(WaitUntil([&] {
    const ChannelTotal counted = view.Counted(0);
    return data.StatusText[0] == "Disconnecting host" && counted.Displayed + counted.Dropped >= kPictures;
  }));
  const ChannelTotal counted = view.Counted(0);
  EXPECT_EQ(counted.Found, kPictures);
  EXPECT_EQ(counted.Displayed + counted.Dropped, kPictures);
  // The division drops the remainder, so the big pictures need an average of at least 102,401
  // bytes, or 1,228,812 bytes for the twelve.
  EXPECT_GT(counted.BytesReceived / kPictures, c.smallestAverage);
  EXPECT_EQ(std::uint64_t(view.Pane(0).PicturesShown()), counted.Displayed);
  EXPECT_EQ(view.Pane(0).HeldPixels().Width(), 704);
}

// The cases cut the stream at awkward places: inside a marker, across more than one read buffer,
// and every 997 bytes. The finder must put the same twelve pictures together each time.
INSTANTIATE_TEST_SUITE_P(
    LiveViewUnitFaults, UnitFault,
    testing::Values(FaultCase{"markers split between sends", [](unitsim::UnitConfig& c) { c.SplitMarkers = true; }, 0},
                    FaultCase{"pictures over one read buffer", [](unitsim::UnitConfig& c) { c.BigPictures = true; },
                              102400},
                    FaultCase{"small pieces", [](unitsim::UnitConfig& c) { c.ChunkBytes = 997; }, 0}),
    test_support::NamedBy(&FaultCase::name));

}  // namespace
