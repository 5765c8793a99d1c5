/*
 * Converts between Bitmap's three-byte pixels and GDI's 32-bit ones, and owns an off-screen
 * surface to draw on. ToDibPixels and CopyDibPixels walk an area row by row with no padding
 * between its rows, so what one packs the other can unpack.
 */
#include "platform/gui/win32/dib.h"

namespace platform::win32 {

BITMAPINFO DibHeader(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: rows top to bottom
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

std::vector<std::uint32_t> ToDibPixels(const Bitmap& bitmap, const Rect& area) {
  std::vector<std::uint32_t> pixels(std::size_t(area.Width) * std::size_t(area.Height));
  std::uint32_t* out = pixels.data();
  for (int y = area.Top; y < area.Bottom(); ++y) {
    const std::uint8_t* p = bitmap.ScanLine(y) + std::size_t(area.Left) * 3;
    // R 0x12, G 0x34, B 0x56 pack to 0x00123456, which little-endian memory holds as 56 34 12 00.
    for (int x = 0; x < area.Width; ++x, p += 3) *out++ = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
  }
  return pixels;
}

void CopyDibPixels(const std::uint32_t* pixels, const Rect& area, Bitmap& target) {
  for (int y = area.Top; y < area.Bottom(); ++y) {
    std::uint8_t* p = target.MutableScanLine(y) + std::size_t(area.Left) * 3;
    for (int x = 0; x < area.Width; ++x, p += 3) {
      const std::uint32_t pixel = *pixels++;
      p[0] = std::uint8_t(pixel >> 16);
      p[1] = std::uint8_t(pixel >> 8);
      p[2] = std::uint8_t(pixel);
    }
  }
}

// A failure returns early with pixels_ still null, so Valid() is true only after both the context
// and the bitmap were made.
DibSurface::DibSurface(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) return;
  dc_ = CreateCompatibleDC(nullptr);
  if (!dc_) return;
  const BITMAPINFO info = DibHeader(width, height);
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_) return;
  previous_ = SelectObject(dc_, bitmap_);
  pixels_ = static_cast<std::uint32_t*>(bits);
}

DibSurface::~DibSurface() {
  // GDI does not delete a bitmap that is still selected into a context, so the previous one goes
  // back first.
  if (previous_) SelectObject(dc_, previous_);
  if (bitmap_) DeleteObject(bitmap_);
  if (dc_) DeleteDC(dc_);
}

}  // namespace platform::win32
