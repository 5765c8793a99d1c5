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
#include "tests/fuzz/fuzz_cut_channel.h"
#include "tests/fuzz/fuzz_invariant.h"
#include "tests/fuzz/fuzz_split_reads.h"

namespace {

using fuzz::Bytes;
using Channel = fuzz::CutChannel;

void CutInPieces(std::span<const std::uint8_t> stream, const std::vector<std::size_t>& points,
                 Channel& channel, bool takeAfterEachRead, std::vector<Bytes>& taken) {
  for (const auto read : fuzz::SplitReads(stream, points)) {
    channel.Cut(read);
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
  const auto points = fuzz::TakeSplitPoints(input);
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
