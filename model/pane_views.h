#pragma once
// The control's pane widgets as the stream client and the display threads reach them: picture,
// header strip and footer strip of each of the sixteen panes. The control owns the widgets and
// sets these references at construction; they are touched on the GUI thread only (the display
// threads through their synchronised calls), except for ImageView::AreaSize(), which the display
// threads ask to fit each picture to its panes.
#include <array>

#include "model/pane_layout.h"

namespace platform {
class ImageView;
class Panel;
}  // namespace platform

struct PaneViews {
  std::array<platform::ImageView*, kPaneCount> ImageDisplay{};
  std::array<platform::Panel*, kPaneCount> ImageHeader{};
  std::array<platform::Panel*, kPaneCount> ImageFooter{};
};
