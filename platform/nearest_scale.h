#pragma once
// Nearest-neighbour scaling of 32-bit pixels into an area of a larger image: each target pixel
// takes the source pixel under its centre. Only a given part of the area is written, so that a
// caller can keep to a clip.
#include <cstddef>
#include <cstdint>

#include "platform/geometry.h"

namespace platform {

// The source coordinate under the centre of target coordinate `target`.
inline int NearestSource(int target, int targetLength, int sourceLength) {
  return int((std::int64_t(2 * target + 1) * sourceLength) / (2 * std::int64_t(targetLength)));
}

struct SourceRows {
  const std::uint32_t* Top;
  std::ptrdiff_t Stride;  // in pixels
  int Width;
  int Height;
};

struct TargetRows {
  std::uint32_t* Top;
  std::ptrdiff_t Stride;  // in pixels
};

// Targets of at least this many bytes are written with streaming stores, which do not read the
// target's lines into the cache first: for large areas that nobody reads again soon (a window's
// backing store) that halves the memory traffic. Smaller ones stay in the cache, where plain
// stores are cheaper.
constexpr std::size_t kStreamingTargetBytes = 256 * 1024;

// Scales source (all of it) to `area` of target and writes the pixels of `part`, which must lie
// within both `area` and the target.
void ScaleNearest(const SourceRows& source, const TargetRows& target, const Rect& area, const Rect& part);

}  // namespace platform
