// Reading a picture's details header and deciding its captions, beside decoding the picture:
// the first must stay a small fraction (under 2%) of the second.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "display/caption_refresh.h"
#include "display/image_details.h"
#include "platform/media/jpeg_picture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr CGITypeEnum kQuillon = CGITypeEnum::QUILLON;
constexpr PaneLayout kSixteen = PaneLayout::Sixteen;

// A file that can't be opened gives an empty result, not an error.
Bytes ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The camera picture with a binary details header inserted after its JFIF segment, where a
// unit puts it.
Bytes PictureWithBinaryHeader() {
  Bytes picture = ReadFile(DETAILS_BENCH_PICTURE);
  // Bytes 4 and 5 are read next, so a missing or very short file is returned as it is.
  if (picture.size() < 20) return picture;
  // The segment length follows the two-byte start marker and the two-byte segment marker, and
  // counts its own two bytes. A length of 16 therefore puts the end at 20.
  const std::size_t jfifEnd = 4 + (std::size_t(picture[4]) << 8 | picture[5]);
  // The length 0x47 is 71: the finished record has 62 + 10 + 1 = 73 bytes, less the two of the
  // marker. A name of another length needs another value here.
  Bytes record{0xFF, 0xE0, 0x00, 0x47, 'Q', 'u', 'i', 'l', 'l', 'o', 'n', 0x00};
  record.resize(24, 0x00);
  record.insert(record.end(), {0x3F, 0xF3, 0x63, 0x00, 0x00, 0x00, 0x05, 0x00, 0x05});  // 2004-01-01, zone, camera 5
  // The padding puts the name at offset 62, whatever the fields before it take up.
  record.resize(62, 0x00);
  for (const char c : std::string("Front Gate")) record.push_back(std::uint8_t(c));
  record.push_back(0x00);
  picture.insert(picture.begin() + std::ptrdiff_t(jfifEnd), record.begin(), record.end());
  return picture;
}

const Bytes& Picture() {
  static const Bytes picture = PictureWithBinaryHeader();
  return picture;
}

const Bytes& PictureWithoutHeader() {
  static const Bytes picture = ReadFile(DETAILS_BENCH_PICTURE);
  return picture;
}

// Camera 5, the number written into the header, stands at indexes 1, 3 and 15.
constexpr std::array<std::int16_t, kPaneCount> kPaneCameras{1, 5, 3, 5, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 5};

void DecodePicture(benchmark::State& state) {
  platform::JpegPicture jpeg;
  // DoNotOptimize keeps the compiler from dropping a call whose result is otherwise unused.
  for (auto _ : state) benchmark::DoNotOptimize(jpeg.LoadFromBytes(Picture().data(), Picture().size()));
  if (jpeg.Width() != 704 || jpeg.Height() != 288) state.SkipWithError("picture did not decode at 704 x 288");
}

void ReadDetailsAndDecideCaptions(benchmark::State& state) {
  const platform::LocaleFormats formats;
  ImageDetails details;
  for (auto _ : state) {
    const DetailsHeaderKind found = ReadImageDetails(Picture(), kQuillon, details, formats, 0, false);
    benchmark::DoNotOptimize(DecideCaptionRefresh(found, details, 0, kSixteen, kPaneCameras));
  }
  // Without this check, a search that found nothing would still report a time as if the header had
  // been read.
  if (details.Name != "Front Gate" || details.Number != "5") state.SkipWithError("header not read");
}

// The worst case: a picture without a header is searched through the whole window.
void SearchWindowWithoutHeader(benchmark::State& state) {
  const platform::LocaleFormats formats;
  ImageDetails details;
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadImageDetails(PictureWithoutHeader(), kQuillon, details, formats, 0, false));
}

// Each benchmark is registered under its function's name, and main looks the times up by the same
// strings. Renaming a function, or adding options that extend its name, means changing main too.
BENCHMARK(DecodePicture);
BENCHMARK(ReadDetailsAndDecideCaptions);
BENCHMARK(SearchWindowWithoutHeader);

// Keeps each benchmark's time per iteration so main can print the ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Nanoseconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    // The accumulated time is in seconds over all iterations, so 0.5 s over 1000 iterations is
    // stored as 500000 ns. A later run with the same name replaces the earlier one.
    for (const Run& run : runs)
      if (run.iterations > 0) Nanoseconds[run.benchmark_name()] = run.real_accumulated_time * 1e9 / double(run.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double decode = reporter.Nanoseconds["DecodePicture"];
  // Indexing the map gives 0 when a filter left DecodePicture out; there is then nothing to divide
  // by, and no ratio is printed.
  if (decode <= 0) return 0;
  for (const char* name : {"ReadDetailsAndDecideCaptions", "SearchWindowWithoutHeader"})
    if (reporter.Nanoseconds.contains(name))
      std::printf("%s / DecodePicture = %.3f%% (target < 2%%)\n", name, 100.0 * reporter.Nanoseconds[name] / decode);
  return 0;
}
