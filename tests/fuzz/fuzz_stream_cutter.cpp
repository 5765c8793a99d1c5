// The stream cutter fed arbitrary bytes in reads split where the input says. Invariants:
// - where a read ends never changes what is found, dropped or published: the stream cut in one
//   read and cut in the chosen pieces count alike and leave the same picture waiting;
// - every picture taken is a run of the stream's own bytes from FF D8 to FF D9, above the
//   smallest kept size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "client/stream_cutter.h"
#include "model/picture_hand_off.h"
#include "tests/fuzz/fuzz_invariant.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Channel {
  PictureHandOff HandOff;
  StreamCutter Cutter;
  std::uint16_t Found = 0;
  std::uint16_t Dropped = 0;

  Channel() { Cutter.SetInitialState(); }
  void Cut(std::span<const std::uint8_t> read) {
    Cutter.Cut(read, CutContext{HandOff, Found, Dropped});
  }
  Bytes Waiting() {
    if (!HandOff.PictureWaiting()) return {};
    const auto& stream = HandOff.Incoming(HandOff.ReadyIndex());
    return Bytes(stream.Data(), stream.Data() + stream.Size());
  }
};

// Input: one byte n (0..15 used), n split offsets of two bytes each, then the stream.
std::vector<std::size_t> SplitPoints(std::span<const std::uint8_t>& input) {
  std::vector<std::size_t> points;
  if (input.empty()) return points;
  const std::size_t count = input[0] & 0x0F;
  input = input.subspan(1);
  for (std::size_t i = 0; i < count && input.size() >= 2; ++i) {
    points.push_back(std::size_t(input[0]) << 8 | input[1]);
    input = input.subspan(2);
  }
  return points;
}

void CutInPieces(std::span<const std::uint8_t> stream, std::vector<std::size_t> points,
                 Channel& channel, bool takeAfterEachRead, std::vector<Bytes>& taken) {
  for (auto& point : points) point = std::min(point, stream.size());
  points.push_back(stream.size());
  std::sort(points.begin(), points.end());
  std::size_t at = 0;
  for (const std::size_t point : points) {
    channel.Cut(stream.subspan(at, point - at));
    at = point;
    PictureHandOff::Clock::time_point cutAt;
    if (takeAfterEachRead && channel.HandOff.Take(cutAt)) {
      const auto& picture = channel.HandOff.Displayed();
      taken.emplace_back(picture.Data(), picture.Data() + picture.Size());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  const auto points = SplitPoints(input);
  StreamCutter::AllowWideBlocks(size % 2 == 0);

  Channel whole;
  whole.Cut(input);
  Channel pieces;
  std::vector<Bytes> unused;
  CutInPieces(input, points, pieces, false, unused);
  FUZZ_REQUIRE(whole.Found == pieces.Found);
  FUZZ_REQUIRE(whole.Dropped == pieces.Dropped);
  FUZZ_REQUIRE(whole.Waiting() == pieces.Waiting());

  Channel taking;
  std::vector<Bytes> taken;
  CutInPieces(input, points, taking, true, taken);
  for (const Bytes& picture : taken) {
    FUZZ_REQUIRE(picture.size() > StreamCutter::kLargestDroppedPicture);
    FUZZ_REQUIRE(picture[0] == 0xFF && picture[1] == 0xD8);
    FUZZ_REQUIRE(picture[picture.size() - 2] == 0xFF && picture.back() == 0xD9);
    FUZZ_REQUIRE(std::search(input.begin(), input.end(), picture.begin(), picture.end()) != input.end());
  }
  return 0;
}
