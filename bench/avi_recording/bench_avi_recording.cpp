// Adding a frame to a recording, side by side with its floor in one run:
//   Motion JPEG: AddMotionJpegFrame at most 1.2 x EncodeCaptionedFrame (a plain libjpeg-turbo
//   encode of the same frame);
//   full frames: AddFullFrame at most 2 x CopyAndWriteFrame (a memcpy of the frame's bytes and
//   the write of them to a file).
// Frames are the 704 x 676 captioned frame of a 704 x 288 camera picture. Each run writes a
// bounded number of frames into a file under the temporary folder and removes it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/captioned_frame.h"
#include "platform/application.h"
#include "platform/avi_file.h"
#include "platform/dib_header.h"
#include "platform/jpeg_picture.h"

namespace {

constexpr int kFramesPerRun = 200;

const platform::Bitmap& CaptionedFrame() {
  static const platform::Bitmap frame = [] {
    std::ifstream file(AVI_BENCH_PICTURE, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    platform::JpegPicture picture;
    picture.LoadFromBytes(bytes.data(), bytes.size());
    return ComposeCaptionedFrame(picture.Decoded(), "Front Gate", "12:34:56 31/12/2026");
  }();
  return frame;
}

// The frame as the recording gets it: bottom-up rows of blue, green, red.
struct Dib {
  platform::DibHeader Header;
  std::vector<std::uint8_t> Rows;
};

const Dib& CaptionedDib() {
  static const Dib dib = [] {
    const platform::Bitmap& frame = CaptionedFrame();
    Dib made;
    made.Header.Width = frame.Width();
    made.Header.Height = frame.Height();
    made.Header.BitCount = 24;
    made.Header.ImageSize = std::uint32_t(made.Header.UncompressedSize());
    made.Rows.resize(made.Header.ImageSize);
    const std::uint32_t rowSize = platform::DibHeader::RowSize(frame.Width(), 24);
    for (int y = 0; y < frame.Height(); ++y) {
      const std::uint8_t* rgb = frame.ScanLine(y);
      std::uint8_t* bgr = &made.Rows[std::size_t(frame.Height() - 1 - y) * rowSize];
      for (int x = 0; x < frame.Width(); ++x) {
        bgr[3 * x] = rgb[3 * x + 2];
        bgr[3 * x + 1] = rgb[3 * x + 1];
        bgr[3 * x + 2] = rgb[3 * x];
      }
    }
    return made;
  }();
  return dib;
}

std::string BenchFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("bench-avi-") + name)).string();
}

void AddFrames(benchmark::State& state, bool motionJpeg) {
  const Dib& dib = CaptionedDib();
  const std::string path = BenchFile(motionJpeg ? "mjpeg.AVI" : "full.AVI");
  platform::AviFileInit();
  platform::AviFileHandle file = nullptr;
  platform::AviStreamHandle video = nullptr, compressed = nullptr;
  platform::AviStreamInfo info;
  info.Type = platform::FourCC("vids");
  info.Scale = 1;
  info.Rate = 15;
  info.SuggestedBufferSize = 704 * 288 * 3;
  info.Frame = {0, 0, 704, 288};
  platform::AviCompressOptions options;
  options.Handler = motionJpeg ? platform::kAviMotionJpegHandler : platform::kAviFullFramesHandler;
  options.Quality = 9000;
  const auto header = dib.Header.Serialise();
  if (!platform::AviFileOpen(&file, path, platform::kAviOpenWrite | platform::kAviOpenCreate).Ok() ||
      !platform::AviFileCreateStream(file, &video, info).Ok() ||
      !platform::AviMakeCompressedStream(&compressed, video, options).Ok() ||
      !platform::AviStreamSetFormat(compressed, 0, header.data(), 40).Ok()) {
    state.SkipWithError("could not start the recording");
  }
  std::int32_t position = 0;
  for (auto _ : state) {
    const platform::AviResult written = platform::AviStreamWrite(
        compressed, position, 1, dib.Rows.data(), std::int32_t(dib.Rows.size()), platform::kAviKeyFrame);
    if (!written.Ok()) state.SkipWithError(written.Message().c_str());
    position += 10;
  }
  platform::AviStreamRelease(video);
  platform::AviStreamRelease(compressed);
  platform::AviFileRelease(file);
  platform::AviFileExit();
  std::filesystem::remove(path);
}

void EncodeCaptionedFrame(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::EncodeJpeg(CaptionedFrame(), 90));
}
BENCHMARK(EncodeCaptionedFrame)->Iterations(kFramesPerRun)->Unit(benchmark::kMillisecond);

void AddMotionJpegFrame(benchmark::State& state) { AddFrames(state, true); }
BENCHMARK(AddMotionJpegFrame)->Iterations(kFramesPerRun)->Unit(benchmark::kMillisecond);

void CopyAndWriteFrame(benchmark::State& state) {
  const Dib& dib = CaptionedDib();
  const std::string path = BenchFile("copy.bin");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::setvbuf(file, nullptr, _IONBF, 0);
  std::vector<std::uint8_t> copy(dib.Rows.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), dib.Rows.data(), copy.size());
    benchmark::DoNotOptimize(std::fwrite(copy.data(), 1, copy.size(), file));
  }
  std::fclose(file);
  std::filesystem::remove(path);
}
BENCHMARK(CopyAndWriteFrame)->Iterations(kFramesPerRun)->Unit(benchmark::kMillisecond);

void AddFullFrame(benchmark::State& state) { AddFrames(state, false); }
BENCHMARK(AddFullFrame)->Iterations(kFramesPerRun)->Unit(benchmark::kMillisecond);

}  // namespace

// The captions need the toolkit's fonts, so an application runs (offscreen unless told otherwise).
int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::Application application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
