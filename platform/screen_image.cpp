#include "platform/screen_image.h"

namespace platform {

ScreenImage ScreenImage::Uninitialised(int width, int height) {
  ScreenImage image;
  if (width <= 0 || height <= 0) return image;
  image.width_ = width;
  image.height_ = height;
  image.pixels_ = std::make_shared_for_overwrite<std::uint32_t[]>(std::size_t(width) * std::size_t(height));
  return image;
}

Color ScreenImage::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kBlack;
  return ScanLine(y)[x] & 0xFFFFFFu;
}

}  // namespace platform
