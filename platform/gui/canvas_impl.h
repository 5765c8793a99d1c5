#pragma once
// What a Canvas keeps between calls, shared by the toolkit-neutral drawing and the text drawing
// of each backend.
#include "platform/gui/canvas.h"

namespace platform {

struct Canvas::Impl {
  Font font;
  Color brushColour = kWhite;
  bool brushClear = false;
};

// The part of area that lies on a width x height surface (empty when none does).
Rect ClipToSurface(const Rect& area, int width, int height);

}  // namespace platform
