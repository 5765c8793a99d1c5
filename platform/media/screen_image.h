#pragma once
// A picture in the window system's own 32-bit pixel form: rows top to bottom, one 32-bit word
// per pixel, 0xFFRRGGBB (in memory B, G, R, 255), rows packed without padding. Both window
// systems copy it to a window as it is. Copies share the pixels; it is written only while it
// is being made, before it is shared.
#include <cstdint>
#include <memory>

#include "platform/core/geometry.h"

namespace platform {

class ScreenImage {
 public:
  ScreenImage() = default;
  // Pixels left unset, for a decoder or scaler that writes every one of them. The first pixel
  // lies 4 bytes past a 32-byte boundary (and so does every row when the width is a multiple of
  // 8): libjpeg-turbo's SIMD colour conversion writes rows that start on a boundary with
  // stores that bypass the cache, which makes the decode slower and the view's read of the
  // picture, soon after, a read from memory.
  static ScreenImage Uninitialised(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  platform::Size Size() const { return {width_, height_}; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  int BytesPerLine() const { return width_ * 4; }

  const std::uint32_t* Pixels() const { return pixels_.get(); }
  const std::uint32_t* ScanLine(int y) const { return Pixels() + std::size_t(y) * std::size_t(width_); }
  // For the image's maker only.
  std::uint32_t* MutablePixels() { return pixels_.get(); }
  // No copy of this image shares its pixels, so they may be written again.
  bool Unshared() const { return pixels_.use_count() == 1; }

  // 0x00RRGGBB; out-of-range coordinates read black.
  Color PixelAt(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<std::uint32_t[]> pixels_;
};

}  // namespace platform
