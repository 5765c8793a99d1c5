#pragma once
// Digits drawn as seven bars with filled rectangles, so pictures can show numbers without a
// font system or an Application. Knows '0'-'9', ':', '/', '-' and ' '.
#include <string_view>

#include "platform/gui/canvas.h"

namespace unitsim {

// Width one character takes at the given height, spacing included.
int SegmentTextAdvance(int height);

// Draws text with its top-left corner at (left, top), characters of the given height.
void DrawSegmentText(platform::Canvas& canvas, int left, int top, int height,
                     std::string_view text, platform::Color colour);

}  // namespace unitsim
