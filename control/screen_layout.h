#pragma once
// Pane geometry of the viewer control as plain code: where the header strip, picture area and
// footer strip of each of the sixteen panes go for a control size and layout.
#include <array>
#include <optional>

#include "model/pane_layout.h"
#include "platform/core/geometry.h"

// Displayed shape of a unit's pixel (59/54: square pixels from a 720-wide picture).
inline constexpr double kPixelAspect = 59.0 / 54.0;
// The reference picture: 720 × 256 lines, each line shown twice.
inline constexpr int kSourceWidth = 720;
inline constexpr int kSourceHeight = 256;

inline constexpr int kDetailsStripHeight = 17;

// The largest box of the reference picture's shape that fits in the control with
// reservedHeight kept free for strips; left/top centre it. Sizes are never negative.
platform::Rect GetAspectDetails(int controlWidth, int controlHeight, int sourceWidth,
                                int sourceHeight, int reservedHeight);

struct PaneGeometry {
  bool Visible = false;
  platform::Rect Header;
  platform::Rect Picture;
  platform::Rect Footer;
};
using ScreenLayout = std::array<PaneGeometry, kPaneCount>;

// No layout (a multi-screen value without one) shows no pane.
ScreenLayout ComputeScreenLayout(int controlWidth, int controlHeight, std::optional<PaneLayout> layout,
                                 bool displayDetails, bool maintainAspect);
