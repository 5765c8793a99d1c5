// The read step against a real chunking peer: ffmpeg serving a multipart JPEG stream on
// loopback answers an HTTP/1.0 request with HTTP/1.1 and a chunked body in chunks of at most
// 32768 bytes, so every 720p picture is cut by chunk framing. Each picture must arrive byte
// for byte as ffmpeg encoded it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "platform/blocking_socket.h"
#include "platform/error.h"
#include "read_step_fixture.h"
#include "tests/support/free_port.h"

namespace {

using namespace stream_test;

// The same encoder on the same source gives the same bytes, so ffmpeg writing the first frames
// to files tells what the stream must carry.
const std::string kSource = "-f lavfi -i testsrc2=size=1280x720:rate=25";
const std::string kEncoder = "-c:v mjpeg -q:v 2";

std::set<Bytes> ReferencePictures(const std::filesystem::path& folder, int count) {
  const std::string command = "timeout 60 ffmpeg -nostdin -loglevel error " + kSource + " " + kEncoder + " -frames:v " + std::to_string(count) +
                              " -f image2 " + (folder / "%03d.jpg").string() + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::set<Bytes> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream file(entry.path(), std::ios::binary);
    pictures.insert(Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
  }
  return pictures;
}

TEST(ChunkedRealPeer, Every720pPictureOfAnFfmpegStreamArrivesWhole) {
  if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not on PATH";
  const auto folder = std::filesystem::temp_directory_path() /
                      ("pushcam-chunked-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder);
  constexpr int kFrames = 100;  // four seconds: more than the test reads
  const std::set<Bytes> reference = ReferencePictures(folder, kFrames);
  std::filesystem::remove_all(folder);
  ASSERT_EQ(int(reference.size()), kFrames);

  const std::uint16_t port = FreeLoopbackPort();
  const std::string serve = "timeout 20 ffmpeg -nostdin -loglevel error -re " + kSource + " " + kEncoder + " -frames:v " + std::to_string(kFrames) +
                            " -f mpjpeg -listen 1 http://127.0.0.1:" + std::to_string(port) +
                            "/live.cgi >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(serve.c_str()), 0);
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

  EXPECT_TRUE(channel.cutter.Reply().Head.Chunked());
  ASSERT_GE(channel.shown.size(), 30u);
  for (std::size_t i = 0; i < channel.shown.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i));
    EXPECT_GT(channel.shown[i].size(), 32u * 1024);  // each spans at least one chunk end
    EXPECT_EQ(reference.count(channel.shown[i]), 1u);
  }
}

}  // namespace
