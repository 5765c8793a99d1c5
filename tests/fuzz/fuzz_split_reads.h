#pragma once
// Where a fuzz input splits its stream into reads: one byte n (0..15 used), n split offsets of
// two bytes each, then the stream. The seed files begin with such a header.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace fuzz {

// Takes the header off input; the offsets it names, as they stand (unsorted, possibly past the end).
inline std::vector<std::size_t> TakeSplitPoints(std::span<const std::uint8_t>& input) {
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

// The stream cut at the points: consecutive reads that together make it (empty reads included).
inline std::vector<std::span<const std::uint8_t>> SplitReads(std::span<const std::uint8_t> stream,
                                                             std::vector<std::size_t> points) {
  for (auto& point : points) point = std::min(point, stream.size());
  points.push_back(stream.size());
  std::sort(points.begin(), points.end());
  std::vector<std::span<const std::uint8_t>> reads;
  std::size_t at = 0;
  for (const std::size_t point : points) {
    reads.push_back(stream.subspan(at, point - at));
    at = point;
  }
  return reads;
}

}  // namespace fuzz
