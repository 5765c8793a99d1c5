#pragma once
// Moving pixels between Bitmap (packed R, G, B rows) and 32-bit device-independent bitmaps
// (B, G, R, unused per pixel, top-down), the form GDI draws and paints without conversion.
#include "platform/core/win32/windows_api.h"

#include <cstdint>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/media/bitmap.h"

namespace platform::win32 {

// Header of a top-down 32-bit DIB of the size.
BITMAPINFO DibHeader(int width, int height);

// The pixels of area (inside the bitmap) as DIB pixels, and back.
std::vector<std::uint32_t> ToDibPixels(const Bitmap& bitmap, const Rect& area);
void CopyDibPixels(const std::uint32_t* pixels, const Rect& area, Bitmap& target);

// A memory device context with a DIB section selected, for drawing off the screen.
class DibSurface {
 public:
  DibSurface(int width, int height);
  ~DibSurface();
  DibSurface(const DibSurface&) = delete;
  DibSurface& operator=(const DibSurface&) = delete;

  bool Valid() const { return pixels_ != nullptr; }
  HDC Dc() const { return dc_; }
  std::uint32_t* Pixels() const { return pixels_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
};

}  // namespace platform::win32
