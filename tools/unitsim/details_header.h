#pragma once
// Writers of the two details headers a unit puts into each picture: the text header in a JPEG
// comment segment and the binary "Quillon" record in an APP0 segment. Each segment has a fixed
// size, so a picture encoded once with a placeholder segment can be patched in place for every
// picture it is sent as.
#include <cstddef>
#include <cstdint>
#include <string>

namespace unitsim {

enum class DetailsKind { None, Text, Binary };

struct PictureDetails {
  int Camera = 1;
  std::string Name;
  std::int64_t Seconds = 0;  // since 1970, UTC; the unit's zone is UTC without daylight saving
};

// Longer names are cut to this many bytes so that either segment holds them.
inline constexpr std::size_t kMaxCameraNameLength = 60;

// Bytes of the whole segment, marker included (0 for None).
std::size_t DetailsSegmentSize(DetailsKind kind);

// Writes the segment, DetailsSegmentSize(kind) bytes, at out.
void WriteDetailsSegment(DetailsKind kind, const PictureDetails& details, std::uint8_t* out);

}  // namespace unitsim
