// Scaling through GDI's stretch blit (nearest neighbour in COLORONCOLOR mode) into a memory
// surface, which any thread may use.
#include "platform/win32/dib.h"

#include "platform/screen_image.h"

namespace platform {

bool ScaleScreenImageInto(const ScreenImage& source, ScreenImage& scaled) {
  if (source.Empty() || scaled.Empty()) return false;
  const int width = scaled.Width(), height = scaled.Height();
  win32::DibSurface surface(width, height);
  if (!surface.Valid()) return false;
  const BITMAPINFO info = win32::DibHeader(source.Width(), source.Height());
  SetStretchBltMode(surface.Dc(), COLORONCOLOR);
  StretchDIBits(surface.Dc(), 0, 0, width, height, 0, 0, source.Width(), source.Height(), source.Pixels(), &info,
                DIB_RGB_COLORS, SRCCOPY);
  GdiFlush();
  const std::uint32_t* from = surface.Pixels();
  std::uint32_t* to = scaled.MutablePixels();
  // GDI does not keep the unused byte; the image's form has it at 255.
  for (std::size_t i = 0, n = std::size_t(width) * std::size_t(height); i < n; ++i) to[i] = from[i] | 0xFF000000u;
  return true;
}

}  // namespace platform
