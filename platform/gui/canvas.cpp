/*
 * Fills rectangles and scales pictures straight into the target bitmap's rows, three bytes a
 * pixel. Both operations first cut their area to the bitmap with ClipToSurface, and that is what
 * keeps the pointer arithmetic inside the rows. Font and brush settings are only stored in impl_,
 * for the text drawing to read.
 */
#include "platform/gui/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/gui/canvas_impl.h"

namespace platform {

Rect ClipToSurface(const Rect& area, int width, int height) {
  const int left = std::max(area.Left, 0), top = std::max(area.Top, 0);
  const int right = std::min(area.Right(), width), bottom = std::min(area.Bottom(), height);
  // Callers test Width alone, so an area missing the surface in either direction must come back
  // with no width. On a surface 10 wide, Left -5 and Width 20 give left 0, right 10.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

Canvas::Canvas(Bitmap& target) : target_(target), impl_(std::make_unique<Impl>()) {}

Canvas::~Canvas() = default;

void Canvas::FillRect(const Rect& area, Color colour) {
  const Rect clipped = ClipToSurface(area, target_.Width(), target_.Height());
  if (clipped.Width == 0) return;
  const std::uint8_t pixel[3] = {std::uint8_t(RedOf(colour)), std::uint8_t(GreenOf(colour)),
                                 std::uint8_t(BlueOf(colour))};
  for (int y = clipped.Top; y < clipped.Bottom(); ++y) {
    std::uint8_t* p = target_.MutableScanLine(y) + std::size_t(clipped.Left) * 3;
    for (int x = 0; x < clipped.Width; ++x, p += 3) std::memcpy(p, pixel, 3);
  }
}

// Nearest-neighbour scaling, as a plain stretch blit does: every destination pixel takes the
// source pixel its centre falls on.
void Canvas::StretchDraw(const Rect& area, const Bitmap& source) {
  if (source.Empty() || area.Width <= 0 || area.Height <= 0) return;
  const Rect clipped = ClipToSurface(area, target_.Width(), target_.Height());
  if (clipped.Width == 0) return;
  const Bitmap pinned = source;  // keeps the source pixels alive if source is target_ itself
  std::uint8_t* destination = target_.MutablePixels();
  for (int y = clipped.Top; y < clipped.Bottom(); ++y) {
    // Counted from area.Top, not clipped.Top, so cutting an edge off does not shift the picture.
    // Doubling both sides expresses the half-pixel centre in integers: 2 source rows over 4
    // destination rows give 2/8, 6/8, 10/8 and 14/8, that is rows 0, 0, 1, 1. The result stays
    // below the source height, and 64 bits keep the product from overflowing.
    const int sourceY = int((std::int64_t(y - area.Top) * 2 + 1) * pinned.Height() / (std::int64_t(area.Height) * 2));
    const std::uint8_t* sourceRow = pinned.ScanLine(sourceY);
    std::uint8_t* p = destination + std::size_t(y) * target_.BytesPerLine() + std::size_t(clipped.Left) * 3;
    for (int x = clipped.Left; x < clipped.Right(); ++x, p += 3) {
      const int sourceX = int((std::int64_t(x - area.Left) * 2 + 1) * pinned.Width() / (std::int64_t(area.Width) * 2));
      std::memcpy(p, sourceRow + std::size_t(sourceX) * 3, 3);
    }
  }
}

void Canvas::SetFont(const Font& font) { impl_->font = font; }

void Canvas::SetBrushColour(Color colour) {
  impl_->brushColour = colour;
  // Choosing a colour also ends an earlier SetBrushClear, so the order of the two calls matters.
  impl_->brushClear = false;
}

void Canvas::SetBrushClear() { impl_->brushClear = true; }

void Canvas::TextOut(int x, int y, const std::string& text) {
  TextRect({0, 0, target_.Width(), target_.Height()}, x, y, text);
}

}  // namespace platform
