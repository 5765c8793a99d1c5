// JPEG decoding through the platform's picture class, bounded. Invariants: a decoded picture is
// within the largest dimension and the pixels its bytes can fill; a failed decode says why and
// leaves the picture as it was; the progress check is asked no more often than a picture of the
// most scans allowed at the largest size would ask it, so no input keeps a decode going longer;
// the fast decode between restart markers gives the plain decode's result and bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/media/jpeg_picture.h"
#include "tests/fuzz/fuzz_invariant.h"

namespace {

using platform::JpegPicture;

// The picture shown before the fuzzed bytes arrive.
const std::vector<std::uint8_t>& Previous() {
  static const auto bytes = platform::EncodeJpeg(platform::Bitmap(16, 8), 75);
  return bytes;
}

// Progress is checked at least once a row and for each scan's rows of blocks read ahead.
constexpr std::size_t MostChecks(std::size_t height) {
  return std::size_t(JpegPicture::kMostScans + 2) * 3 * (height + 16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  JpegPicture picture;
  FUZZ_REQUIRE(picture.LoadFromBytes(Previous().data(), Previous().size()));
  // Every fourth input is decoded under a small memory limit.
  if (size % 4 == 0) picture.SetDecodeMemoryLimit(platform::JpegDecodeMemoryFor(256, 256));
  std::size_t checks = 0;
  const auto countChecks = [&checks] {
    ++checks;
    return false;
  };

  const bool loaded = picture.LoadFromBytes(data, size, countChecks);
  JpegPicture plain;
  plain.SetDecodeMemoryLimit(picture.DecodeMemoryLimit());
  JpegPicture::SetFastRestarts(false);
  const bool plainLoaded = plain.LoadFromBytes(data, size);
  JpegPicture::SetFastRestarts(true);
  FUZZ_REQUIRE(plainLoaded == loaded);
  if (loaded) {
    const platform::Bitmap &fast = picture.Decoded(), &slow = plain.Decoded();
    FUZZ_REQUIRE(fast.Width() == slow.Width() && fast.Height() == slow.Height());
    FUZZ_REQUIRE(std::memcmp(fast.Pixels(), slow.Pixels(), std::size_t(fast.BytesPerLine()) * fast.Height()) == 0);
  }

  if (!loaded) {
    FUZZ_REQUIRE(!picture.LastError().empty());
    FUZZ_REQUIRE(picture.Width() == 16 && picture.Height() == 8);
    FUZZ_REQUIRE(checks <= MostChecks(JpegPicture::kMaxDimension));
    return 0;
  }
  FUZZ_REQUIRE(picture.Width() > 0 && picture.Height() > 0);
  FUZZ_REQUIRE(picture.Width() <= JpegPicture::kMaxDimension && picture.Height() <= JpegPicture::kMaxDimension);
  FUZZ_REQUIRE(std::size_t(picture.Width()) * std::size_t(picture.Height()) <= size * JpegPicture::kMostPixelsPerByte);
  FUZZ_REQUIRE(checks <= MostChecks(std::size_t(picture.Height())));
  return 0;
}
