// The viewer against a real peer: ffmpeg serving a multipart JPEG stream on loopback. It
// answers with an HTTP/1.1 status line and a chunked body whose chunks hold whole pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/blocking_socket.h"
#include "platform/debug_output.h"
#include "tests/integration/live_view_support.h"
#include "tests/support/free_port.h"

namespace {

using live_view::WaitUntil;

TEST(LiveViewRealPeer, ShowsThePicturesOfAnFfmpegStream) {
  if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not on PATH";
  const std::uint16_t port = FreeLoopbackPort();
  const std::string command =
      "timeout 20 ffmpeg -nostdin -loglevel error -re -f lavfi -i testsrc2=size=352x288:rate=25 -c:v mjpeg "
      "-q:v 5 -f mpjpeg -listen 1 http://127.0.0.1:" + std::to_string(port) + "/live.cgi >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(command.c_str()), 0);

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
  ASSERT_TRUE(WaitUntil([&] { return pane.PicturesShown() >= 10; }));
  EXPECT_EQ(pane.HeldPixels().Width(), 352);
  EXPECT_EQ(pane.HeldPixels().Height(), 288);
  EXPECT_EQ(control.CounterTotals().Channel(0).Displayed, std::uint64_t(pane.PicturesShown()));
  EXPECT_EQ(control.Data.StatusText[0], "Read from host");
  control.Disconnect();  // ffmpeg ends when its client goes
}

}  // namespace
