// The viewer against a real peer: ffmpeg serving a multipart JPEG stream on loopback. It
// answers with an HTTP/1.1 status line and a chunked body in chunks of at most 32768 bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

#include "platform/core/debug_output.h"
#include "platform/media/jpeg_picture.h"
#include "tests/integration/live_view_support.h"
#include "tests/support/case_names.h"
#include "tests/support/ffmpeg_peer.h"
#include "tests/support/free_port.h"

namespace {

using live_view::WaitUntil;

struct PeerCase {
  const char* name;
  const char* size;  // ffmpeg's frame size
  int quality;       // ffmpeg's -q:v: 2 gives pictures over one 32768-byte chunk at 720p
  int width, height;
};

// The lower two thirds of the pane's bitmap, below the notice, are exactly those of the frame.
bool SameBelowTheNotice(const platform::Bitmap& held, const platform::Bitmap& frame) {
  if (held.Width() != frame.Width() || held.Height() != frame.Height()) return false;
  for (int y = held.Height() / 3; y < held.Height(); ++y)
    if (!std::equal(held.ScanLine(y), held.ScanLine(y) + held.BytesPerLine(), frame.ScanLine(y))) return false;
  return true;
}
void PrintTo(const PeerCase& c, std::ostream* os) { *os << c.name; }

class RealPeer : public testing::TestWithParam<PeerCase> {};

// ffmpeg sends a fixed number of pictures and closes: each is found once and displayed, dropped
// or undecodable (none of them), and "Connection Lost" stands over the last.
TEST_P(RealPeer, ShowsEveryPictureOfAnFfmpegStreamWhole) {
  if (!FfmpegPeer::Available()) GTEST_SKIP() << "ffmpeg is not on PATH";
  const PeerCase& c = GetParam();
  const FfmpegPeer peer{c.size, c.quality, 40};
  const std::uint16_t port = FreeLoopbackPort();
  const auto server = peer.Serve(port);
  ASSERT_TRUE(server->Started()) << server->StartError();

  TKeshSrvPush control(nullptr);
  control.SetBounds(0, 0, 800, 600);
  control.SetURL("127.0.0.1");
  control.SetWebPort(port);
  const platform::ImageView& pane = *control.Data.Panes.ImageDisplay[0];
  // ffmpeg serves a single client and ends after it, so a probe connection would use it up:
  // the viewer itself retries until ffmpeg listens.
  platform::DebugCapture trace;
  bool streaming = false;
  for (int attempt = 0; attempt < 50 && !streaming; ++attempt) {
    trace.Clear();
    ASSERT_TRUE(control.Connect());
    WaitUntil([&] { return trace.Contains("TServerPushClient::SocketError 0") || pane.PicturesShown() > 0; }, 5000);
    streaming = pane.PicturesShown() > 0;
    if (!streaming) {
      control.Disconnect();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ASSERT_TRUE(streaming);
  const auto handled = [&] {
    const ChannelTotal counted = control.CounterTotals().Channel(0);
    return counted.Displayed + counted.Dropped + counted.Undecodable;
  };
  ASSERT_TRUE(WaitUntil([&] {
    return control.Data.StatusText[0] == "Disconnecting host" && handled() == control.CounterTotals().Channel(0).Found;
  }));
  const ChannelTotal counted = control.CounterTotals().Channel(0);
  EXPECT_EQ(counted.Found, std::uint64_t(peer.Frames));
  EXPECT_EQ(counted.Undecodable, 0u);
  EXPECT_GE(counted.Displayed, 10u);
  EXPECT_EQ(counted.Displayed, std::uint64_t(pane.PicturesShown()));
  EXPECT_FALSE(trace.Contains("TServerPushClient::Chunk Framing Error"));
  EXPECT_EQ(pane.HeldPixels().Width(), c.width);
  EXPECT_EQ(pane.HeldPixels().Height(), c.height);
  EXPECT_EQ(pane.HeldKind(), platform::ImageView::PictureKind::Bitmap);  // "Connection Lost" on top
  control.Disconnect();
  // Whole: what the pane shows is one of the frames ffmpeg encoded, decoded as it was sent.
  bool whole = false;
  for (const auto& bytes : peer.Pictures()) {
    platform::JpegPicture frame;
    whole = whole || (frame.LoadFromBytes(bytes.data(), bytes.size()) && SameBelowTheNotice(pane.HeldPixels(), frame.Decoded()));
  }
  EXPECT_TRUE(whole);
}

INSTANTIATE_TEST_SUITE_P(LiveViewRealPeer, RealPeer,
                         testing::Values(PeerCase{"CIF pictures within a chunk", "352x288", 5, 352, 288},
                                         PeerCase{"720p pictures over several chunks", "1280x720", 2, 1280, 720}),
                         test_support::NamedBy(&PeerCase::name));

}  // namespace
