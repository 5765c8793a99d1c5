/*
 * Copies of a bitmap share one reference-counted pixel block, and writes go through MutablePixels,
 * which first gives a sharing bitmap a block of its own. A bitmap constructed empty has no block
 * and measures 0 x 0.
 */
#include "platform/media/bitmap.h"

#include <algorithm>
#include <cstring>

namespace platform {

Bitmap::Bitmap(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  if (Empty()) {
    // Bitmap(5, 0) ends as 0 x 0, not as five columns without pixels.
    width_ = height_ = 0;
    return;
  }
  pixels_ = std::make_shared<std::uint8_t[]>(ByteCount(), 0);
}

Bitmap Bitmap::Uninitialised(int width, int height) {
  Bitmap bitmap;
  if (width <= 0 || height <= 0) return bitmap;
  bitmap.width_ = width;
  bitmap.height_ = height;
  bitmap.pixels_ = std::make_shared_for_overwrite<std::uint8_t[]>(bitmap.ByteCount());
  return bitmap;
}

const std::uint8_t* Bitmap::Pixels() const { return pixels_.get(); }

std::uint8_t* Bitmap::MutablePixels() {
  if (!pixels_) return nullptr;
  // Another copy still reads these pixels: give this one its own before writing.
  if (pixels_.use_count() > 1) {
    auto own = std::make_shared_for_overwrite<std::uint8_t[]>(ByteCount());
    std::memcpy(own.get(), pixels_.get(), ByteCount());
    pixels_ = std::move(own);
  }
  // Good for writing until this bitmap is copied: later writes through the pointer would show in
  // the copy too.
  return pixels_.get();
}

// Out-of-range coordinates read black and write nothing, like drawing outside a surface.
Color Bitmap::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kBlack;
  const std::uint8_t* p = ScanLine(y) + std::size_t(x) * 3;
  return MakeColor(p[0], p[1], p[2]);
}

void Bitmap::SetPixel(int x, int y, Color colour) {
  // Tested before MutableScanLine, so an ignored write never costs a detaching copy.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = MutableScanLine(y) + std::size_t(x) * 3;
  p[0] = std::uint8_t(RedOf(colour));
  p[1] = std::uint8_t(GreenOf(colour));
  p[2] = std::uint8_t(BlueOf(colour));
}

}  // namespace platform
