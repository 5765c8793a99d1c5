// Adding a frame to a recording, side by side with its floor in one run:
//   Motion JPEG: AddMotionJpegFrame at most 1.2 x EncodeCaptionedFrame (a plain libjpeg-turbo
//   encode of the same frame);
//   full frames: AddFullFrame at most 2 x CopyAndWriteFrame (a memcpy of the frame's bytes and
//   the write of them to a file).
// Frames are the 704 x 676 captioned frame of a 704 x 288 camera picture, added through the
// recording writer. Each run writes a bounded number of frames into a file under the temporary
// folder and removes it.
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
#include "display/kesh_srv_push_avi.h"
#include "platform/core/application.h"
#include "platform/gui/dialogs.h"
#include "platform/media/jpeg_picture.h"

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

std::string BenchFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("bench-avi-") + name)).string();
}

// TKeshSrvPushAVI::AddFrame as the display thread calls it: the bitmap turned into DIB rows,
// compressed (or not) and written.
void AddFrames(benchmark::State& state, bool motionJpeg) {
  const platform::Bitmap& frame = CaptionedFrame();
  const std::string path = BenchFile(motionJpeg ? "mjpeg.AVI" : "full.AVI");
  platform::ScriptedDialogs dialogs;
  platform::CompressorChoice choice;
  choice.Kind = motionJpeg ? platform::CompressorChoice::Compressor::MotionJpeg
                           : platform::CompressorChoice::Compressor::FullFrames;
  dialogs.CompressorAnswers = {choice};
  {
    TKeshSrvPushAVI writer(path, frame.Width(), frame.Height());
    if (!writer.Open(704, 288)) state.SkipWithError("could not start the recording");
    for (auto _ : state) {
      if (!writer.AddFrame(frame)) state.SkipWithError("a frame was not written");
    }
  }
  std::filesystem::remove(path);
}

void EncodeCaptionedFrame(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::EncodeJpeg(CaptionedFrame(), 90));
}
BENCHMARK(EncodeCaptionedFrame)->Iterations(kFramesPerRun)->Unit(benchmark::kMillisecond);

void AddMotionJpegFrame(benchmark::State& state) { AddFrames(state, true); }
BENCHMARK(AddMotionJpegFrame)->Iterations(kFramesPerRun)->Unit(benchmark::kMillisecond);

void CopyAndWriteFrame(benchmark::State& state) {
  const platform::Bitmap& frame = CaptionedFrame();
  const std::string path = BenchFile("copy.bin");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::setvbuf(file, nullptr, _IONBF, 0);
  const std::size_t size = std::size_t(frame.BytesPerLine()) * frame.Height();
  std::vector<std::uint8_t> copy(size);
  for (auto _ : state) {
    std::memcpy(copy.data(), frame.Pixels(), size);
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
