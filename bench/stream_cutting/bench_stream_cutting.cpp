// Cuts a recorded multipart stream of 704x288 JPEG pictures in 64 KiB reads, as a channel does,
// and compares the bytes per second with copying the same reads into a buffer with memcpy. The
// whole read step runs on the same stream as the units send it and as an HTTP/1.1 peer sends
// it in 32768-byte chunks, to show what removing the chunk framing costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/process_buffer.h"
#include "client/stream_cutter.h"
#include "model/picture_hand_off.h"
#include "platform/media/bitmap.h"
#include "platform/media/jpeg_picture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kReadSize = 64 * 1024;
constexpr int kPictures = 24;

// A camera-like picture: a gradient with noise, so the entropy data holds FF bytes (stuffed
// as FF 00) about as often as a real scene does.
Bytes CameraPicture(int index) {
  platform::Bitmap bitmap(704, 288);
  std::uint8_t* pixels = bitmap.MutablePixels();
  std::uint32_t state = 12345u + std::uint32_t(index) * 7919u;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.BytesPerLine(); ++x) {
      state = state * 1664525u + 1013904223u;
      const int noise = int(state >> 27) - 16;
      pixels[std::size_t(y) * bitmap.BytesPerLine() + x] = std::uint8_t(std::clamp((x / 3 + y + index * 5) % 256 + noise, 0, 255));
    }
  }
  Bytes jpeg = platform::EncodeJpeg(bitmap, 75);
  // The text details header the unit puts in a comment segment after the start marker.
  const std::string details = "Version=1\nNumber=" + std::to_string(index % 16 + 1) +
                              "\nName=Gate\nDate=25/12/2003\nTime=14:05:00\n";
  Bytes comment = {0xFF, 0xFE, std::uint8_t((details.size() + 2) >> 8), std::uint8_t(details.size() + 2)};
  comment.insert(comment.end(), details.begin(), details.end());
  jpeg.insert(jpeg.begin() + 2, comment.begin(), comment.end());
  return jpeg;
}

const Bytes& RecordedStream() {
  static const Bytes stream = [] {
    const std::string status = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=myboundary\r\n\r\n";
    Bytes bytes(status.begin(), status.end());
    for (int i = 0; i < kPictures; ++i) {
      const Bytes picture = CameraPicture(i);
      const std::string part = "--myboundary\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                               std::to_string(picture.size()) + "\r\n\r\n";
      bytes.insert(bytes.end(), part.begin(), part.end());
      bytes.insert(bytes.end(), picture.begin(), picture.end());
      bytes.insert(bytes.end(), {'\r', '\n'});
    }
    return bytes;
  }();
  return stream;
}

// The same pictures after an HTTP/1.1 chunked head, in chunks of 32768 bytes as ffmpeg sends.
const Bytes& ChunkedStream() {
  static const Bytes stream = [] {
    const Bytes& plain = RecordedStream();
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=myboundary\r\n"
                             "Transfer-Encoding: chunked\r\n\r\n";
    const std::string blankLine = "\r\n\r\n";
    const std::size_t bodyStart =
        std::size_t(std::search(plain.begin(), plain.end(), blankLine.begin(), blankLine.end()) - plain.begin()) + 4;
    Bytes bytes(head.begin(), head.end());
    for (std::size_t at = bodyStart; at < plain.size(); at += 32768) {
      const std::size_t count = std::min<std::size_t>(32768, plain.size() - at);
      char size[16];
      std::snprintf(size, sizeof size, "%zx\r\n", count);
      bytes.insert(bytes.end(), size, size + std::strlen(size));
      bytes.insert(bytes.end(), plain.begin() + long(at), plain.begin() + long(at + count));
      bytes.insert(bytes.end(), {'\r', '\n'});
    }
    const std::string last = "0\r\n\r\n";
    bytes.insert(bytes.end(), last.begin(), last.end());
    return bytes;
  }();
  return stream;
}

void BM_Memcpy(benchmark::State& state) {
  const Bytes& stream = RecordedStream();
  Bytes buffer(kReadSize);
  for (auto _ : state) {
    for (std::size_t at = 0; at < stream.size(); at += kReadSize) {
      const std::size_t count = std::min(kReadSize, stream.size() - at);
      std::memcpy(buffer.data(), stream.data() + at, count);
      benchmark::DoNotOptimize(buffer.data());
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
}

void BM_StreamCutting(benchmark::State& state) {
  const Bytes& stream = RecordedStream();
  PictureHandOff handOff;
  StreamCutter cutter;
  std::uint16_t found = 0, dropped = 0;
  const CutContext context{handOff, found, dropped, false, false};
  std::int64_t published = 0;
  for (auto _ : state) {
    for (std::size_t at = 0; at < stream.size(); at += kReadSize) {
      const std::size_t count = std::min(kReadSize, stream.size() - at);
      cutter.Cut({stream.data() + at, count}, context);
      PictureHandOff::Clock::time_point completedAt;
      if (handOff.Take(completedAt)) ++published;  // the display thread takes the picture at once
    }
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
  state.counters["pictures"] = benchmark::Counter(double(published), benchmark::Counter::kIsRate);
  state.counters["dropped"] = double(dropped);
}

// A connection holding one 64 KiB read of the stream at each notification.
class ReplayedSource final : public ByteSource {
 public:
  explicit ReplayedSource(const Bytes& stream) : stream_(stream) {}
  bool AtEnd() const { return at_ >= stream_.size(); }
  int ReceiveLength() override { return int(std::min(kReadSize, stream_.size() - at_)); }
  int ReceiveBuf(void* buffer, int count) override {
    std::memcpy(buffer, stream_.data() + at_, std::size_t(count));
    at_ += std::size_t(count);
    return count;
  }

 private:
  const Bytes& stream_;
  std::size_t at_ = 0;
};

// The read step of a channel (status line, framing, cutting) over the whole reply.
void ReadStep(benchmark::State& state, const Bytes& stream) {
  Bytes buffer(kImageBufferSize);
  std::int64_t published = 0;
  for (auto _ : state) {
    PictureHandOff handOff;
    StreamCutter cutter;
    ReplyFraming reply;
    bool checkStatusLine = true;
    std::uint32_t received = 0;
    std::uint16_t found = 0, dropped = 0;
    const CutContext context{handOff, found, dropped, false, false};
    ReplayedSource source(stream);
    while (!source.AtEnd()) {
      ProcessBuffer(source, buffer, checkStatusLine, reply, received, cutter, context);
      PictureHandOff::Clock::time_point completedAt;
      if (handOff.Take(completedAt)) ++published;
    }
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
  state.counters["pictures"] = benchmark::Counter(double(published), benchmark::Counter::kIsRate);
}

void BM_ReadStepPlain(benchmark::State& state) { ReadStep(state, RecordedStream()); }
void BM_ReadStepChunked(benchmark::State& state) { ReadStep(state, ChunkedStream()); }

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_StreamCutting);
BENCHMARK(BM_ReadStepPlain);
BENCHMARK(BM_ReadStepChunked);

// Prints the usual table and keeps each benchmark's bytes per second for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions only the median stands for the benchmark.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end()) bytesPerSecond[run.run_name.function_name] = it->second;
    }
  }
  std::map<std::string, double> bytesPerSecond;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("stream: %zu bytes, %d pictures of 704x288, reads of %zu bytes\n", RecordedStream().size(),
              kPictures, kReadSize);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double copy = reporter.bytesPerSecond["BM_Memcpy"];
  const double cut = reporter.bytesPerSecond["BM_StreamCutting"];
  if (copy > 0 && cut > 0)
    std::printf("cutting / memcpy throughput: %.2f (target at least 0.50)\n", cut / copy);
  const double plain = reporter.bytesPerSecond["BM_ReadStepPlain"];
  const double chunked = reporter.bytesPerSecond["BM_ReadStepChunked"];
  if (plain > 0 && chunked > 0)
    std::printf("read step, chunked / plain throughput: %.2f (target at least 0.90)\n", chunked / plain);
  benchmark::Shutdown();
  return 0;
}
