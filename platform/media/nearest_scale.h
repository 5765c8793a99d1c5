#pragma once
// Nearest-neighbour scaling of 32-bit pixels into an area of a larger image: each target pixel
// takes the source pixel under its centre. Only a given part of the area is written, so that a
// caller can keep to a clip.
#include <cstddef>
#include <cstdint>

#include "platform/core/geometry.h"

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

// Scales source (all of it) to `area` of target and writes the pixels of `part`, which must lie
// within both `area` and the target. The target is written with streaming stores, which do not
// read its lines into the cache first: the target is a window's backing store, which this
// thread does not read again, and whose lines are rarely still cached by the time a pane is
// painted again.
void ScaleNearest(const SourceRows& source, const TargetRows& target, const Rect& area, const Rect& part);

}  // namespace platform
