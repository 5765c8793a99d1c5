/*
 * Makes pixel blocks for images and reads single pixels back. The block is over-allocated, and the
 * image points a few words into it, so the alignment asked for holds whatever address the
 * allocator returns.
 */
#include "platform/media/screen_image.h"

#include <cstddef>
#include <memory>

namespace platform {

namespace {
constexpr std::size_t kRowBoundary = 32;
constexpr std::size_t kFirstPixelPastBoundary = 4;
}  // namespace

ScreenImage ScreenImage::Uninitialised(int width, int height) {
  ScreenImage image;
  if (width <= 0 || height <= 0) return image;
  image.width_ = width;
  image.height_ = height;
  constexpr std::size_t kSlack = kRowBoundary / sizeof(std::uint32_t);
  const std::shared_ptr<std::uint32_t[]> block =
      std::make_shared_for_overwrite<std::uint32_t[]>(std::size_t(width) * std::size_t(height) + kSlack);
  const auto address = reinterpret_cast<std::uintptr_t>(block.get());
  // A block at 16 past a boundary gives (4 + 32 - 16) % 32 = 20 bytes, 5 words.
  const std::size_t skip = (kFirstPixelPastBoundary + kRowBoundary - address % kRowBoundary) % kRowBoundary;
  // Shares ownership of the whole block while pointing inside it.
  image.pixels_ = std::shared_ptr<std::uint32_t[]>(block, block.get() + skip / sizeof(std::uint32_t));
  return image;
}

Color ScreenImage::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kBlack;
  return ScanLine(y)[x] & 0xFFFFFFu;
}

}  // namespace platform
