/*
 * Measures single-byte text and draws it into the canvas's target bitmap. TextRect measures first,
 * cuts the text's box to the clip and the bitmap, and draws on a surface of just that size, using
 * the font, brush and colours held in impl_.
 */
#include "platform/gui/win32/dib.h"
#include "platform/gui/win32/native_window.h"

#include <algorithm>

#include "platform/gui/canvas.h"
#include "platform/gui/canvas_impl.h"

// Text goes through GDI: only the pixels under the text are copied into a DIB section, drawn
// on and copied back, so a caption on a large picture costs no more than the caption.

namespace platform {

namespace {
// A memory device context with the font selected, for measuring.
class MeasuringDc {
 public:
  explicit MeasuringDc(const Font& font) : dc_(CreateCompatibleDC(nullptr)) {
    previous_ = SelectObject(dc_, win32::GdiFont(font));
  }
  ~MeasuringDc() {
    // The earlier font goes back in first, so the measured one is not still selected when the
    // context is deleted.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  MeasuringDc(const MeasuringDc&) = delete;
  MeasuringDc& operator=(const MeasuringDc&) = delete;

  Size Extent(const std::string& text) const {
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc_, text.data(), int(text.size()), &size);
    return {int(size.cx), int(size.cy)};
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Boxes that only touch count as no overlap and give an empty Rect. For example, {0, 0, 10, 10}
// and {6, 4, 10, 10} give {6, 4, 4, 6}.
Rect Intersection(const Rect& a, const Rect& b) {
  const int left = std::max(a.Left, b.Left), top = std::max(a.Top, b.Top);
  const int right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}
}  // namespace

void Canvas::TextRect(const Rect& clip, int x, int y, const std::string& text) {
  if (target_.Empty() || text.empty()) return;
  const Size extent = MeasuringDc(impl_->font).Extent(text);
  const Rect bounds{x, y, extent.Width, extent.Height};
  const Rect area = ClipToSurface(Intersection(bounds, clip), target_.Width(), target_.Height());
  if (area.Width == 0) return;
  win32::DibSurface surface(area.Width, area.Height);
  if (!surface.Valid()) return;
  const std::vector<std::uint32_t> under = win32::ToDibPixels(target_, area);
  // The existing pixels go in first because a clear brush paints only the glyphs, and the whole
  // area is copied back.
  std::copy(under.begin(), under.end(), surface.Pixels());
  const HDC dc = surface.Dc();
  const HGDIOBJ previous = SelectObject(dc, win32::GdiFont(impl_->font));
  SetTextColor(dc, win32::ToColorRef(impl_->font.Colour));
  SetBkColor(dc, win32::ToColorRef(impl_->brushColour));
  SetBkMode(dc, impl_->brushClear ? TRANSPARENT : OPAQUE);
  // Surface coordinates start at the area's corner: with x = -5 and area.Left = 0 the text starts
  // at -5, so its cut-off part falls outside the surface.
  const RECT background{x - area.Left, y - area.Top, x - area.Left + extent.Width, y - area.Top + extent.Height};
  ExtTextOutA(dc, x - area.Left, y - area.Top, impl_->brushClear ? 0 : ETO_OPAQUE, &background, text.data(),
              UINT(text.size()), nullptr);
  SelectObject(dc, previous);
  // GDI may batch drawing calls, so they must be finished before the pixels are read directly from
  // memory.
  GdiFlush();
  win32::CopyDibPixels(surface.Pixels(), area, target_);
}

Size Canvas::TextExtent(const std::string& text) { return MeasuringDc(impl_->font).Extent(text); }

}  // namespace platform
