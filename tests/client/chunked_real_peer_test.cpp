// The read step against a real chunking peer: ffmpeg serving a multipart JPEG stream on
// loopback answers an HTTP/1.0 request with HTTP/1.1 and a chunked body in chunks of at most
// 32768 bytes, so every 720p picture is cut by chunk framing. Each picture must arrive byte
// for byte as ffmpeg encoded it.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "platform/core/error.h"
#include "platform/net/blocking_socket.h"
#include "read_step_fixture.h"
#include "tests/support/ffmpeg_peer.h"
#include "tests/support/free_port.h"

namespace {

using namespace stream_test;

TEST(ChunkedRealPeer, Every720pPictureOfAnFfmpegStreamArrivesWhole) {
  if (!FfmpegPeer::Available()) GTEST_SKIP() << "ffmpeg is not on PATH";
  const FfmpegPeer peer{"1280x720", 2, 100};  // four seconds: more than the test reads
  const std::vector<Bytes> pictures = peer.Pictures();
  const std::set<Bytes> reference(pictures.begin(), pictures.end());
  ASSERT_EQ(int(reference.size()), peer.Frames);
  const std::uint16_t port = FreeLoopbackPort();
  const auto server = peer.Serve(port);
  ASSERT_TRUE(server->Started()) << server->StartError();
  // A refused connection does not use up ffmpeg's single client: retry until it listens.
  platform::BlockingSocket socket;
  for (int attempt = 0; attempt < 100 && !socket.Connected(); ++attempt) {
    try {
      socket.Connect("127.0.0.1", port, 1000);
    } catch (const platform::Error&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ASSERT_TRUE(socket.Connected());
  socket.SendAll("GET /live.cgi HTTP/1.0\r\n\r\n", 2000);

  Channel channel;
  channel.checkStatusLine = true;
  Bytes read(64 * 1024);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (channel.shown.size() < 30 && std::chrono::steady_clock::now() < deadline) {
    const long count = socket.Receive(read.data(), read.size(), 2000);
    if (count <= 0) break;
    channel.Notify(Bytes(read.begin(), read.begin() + count));
    channel.TakePicture();
  }
  socket.Close();  // ffmpeg ends when its client goes

  EXPECT_TRUE(channel.reply.Head.Chunked());
  ASSERT_GE(channel.shown.size(), 30u);
  for (std::size_t i = 0; i < channel.shown.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i));
    EXPECT_GT(channel.shown[i].size(), 32u * 1024);  // each spans at least one chunk end
    EXPECT_EQ(reference.count(channel.shown[i]), 1u);
  }
}

}  // namespace
