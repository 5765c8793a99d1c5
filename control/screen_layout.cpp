#include "control/screen_layout.h"

#include <algorithm>
#include <vector>

namespace {

// How a pane is sized relative to the layout's small pane.
enum class PaneSize {
  Small,
  Double,  // two columns × two rows, absorbing the strips of the row it swallows
  Half,    // W/2 × Hh/2 with plain stacking
};

struct Placement {
  int Below = -1;  // this pane's top is that pane's footer bottom; -1: the first row (T)
  int After = -1;  // this pane's left is that pane's right edge; -1: the first column (L)
  PaneSize Size = PaneSize::Small;
};

struct LayoutTable {
  int ReservedRows;
  int Divisor;  // small pane = W / Divisor × Hh / Divisor
  std::vector<Placement> Panes;
};

// Row by row in a grid of the given columns: pane k below k − columns, after k − 1.
std::vector<Placement> Grid(int columns, int count) {
  std::vector<Placement> panes(count);
  for (int k = 0; k < count; ++k) {
    panes[k].Below = k >= columns ? k - columns : -1;
    panes[k].After = k % columns != 0 ? k - 1 : -1;
  }
  return panes;
}

LayoutTable TableFor(PaneLayout layout) {
  constexpr auto D = PaneSize::Double;
  constexpr auto H = PaneSize::Half;
  switch (layout.Value()) {
    case PaneLayout::Full:
      return {1, 1, Grid(1, 1)};
    case PaneLayout::Quad:
      return {2, 2, Grid(2, 4)};
    case PaneLayout::FiveOne:
      return {3, 3, {{-1, -1, D}, {-1, 0}, {1, 0}, {0, -1}, {0, 3}, {2, 4}}};
    case PaneLayout::Six:
      return {2, 3, Grid(3, 6)};
    case PaneLayout::Nine:
      return {3, 3, Grid(3, 9)};
    case PaneLayout::Ten: {
      auto panes = Grid(4, 8);
      panes.push_back({4, -1, H});
      panes.push_back({5, 8, H});
      return {4, 4, panes};
    }
    case PaneLayout::Thirteen:
      return {4, 4, {{-1, -1}, {-1, 0}, {-1, 1}, {-1, 2}, {0, -1}, {1, 4, D}, {2, 5},
                     {6, -1}, {6, 5}, {7, -1}, {5, 9}, {5, 10}, {8, 11}}};
    case PaneLayout::Sixteen:
      return {4, 4, Grid(4, 16)};
    case PaneLayout::PinP:  // placed by its own rule
      break;
  }
  return {1, 1, {}};
}

// Header, picture and footer stacked from the pane's top; pictureShift moves the picture
// down and footerGap separates it from the footer (both 0 except for a large pane that keeps
// its aspect).
PaneGeometry Stack(int left, int top, int width, int pictureHeight, int strip, int gap,
                   int pictureShift = 0, int footerGap = 0) {
  PaneGeometry pane;
  pane.Visible = true;
  pane.Header = {left, top, width, strip};
  pane.Picture = {left, top + strip + gap + pictureShift, width, pictureHeight};
  pane.Footer = {left, pane.Picture.Bottom() + footerGap, width, strip};
  return pane;
}

}  // namespace

// The ratios and f are single precision on purpose: the widths and heights that come out
// (e.g. 715 rather than 716 for a 1000 × 500 control) depend on that rounding.
platform::Rect GetAspectDetails(int controlWidth, int controlHeight, int sourceWidth,
                                int sourceHeight, int reservedHeight) {
  const float f = static_cast<float>(sourceWidth * kPixelAspect);
  const int lines = 2 * sourceHeight;
  int width = controlWidth;
  float ratio = static_cast<float>(width / static_cast<double>(f));
  int height = static_cast<int>(lines * static_cast<double>(ratio));
  const int available = controlHeight - reservedHeight;
  if (available < height) {
    // A control smaller than its strips would give a negative box; it gets an empty one.
    height = std::max(available, 0);
    ratio = static_cast<float>(height / static_cast<double>(lines));
    width = static_cast<int>(static_cast<double>(f) * static_cast<double>(ratio));
  }
  return {(controlWidth - width) / 2, (available - height) / 2, width, height};
}

ScreenLayout ComputeScreenLayout(int controlWidth, int controlHeight, std::optional<PaneLayout> shown,
                                 bool displayDetails, bool maintainAspect) {
  const int s = displayDetails ? kDetailsStripHeight : 0;
  const int g = displayDetails ? 1 : 0;
  ScreenLayout panes{};
  if (!shown) return panes;
  const PaneLayout layout = *shown;

  const auto fit = [&](int reservedRows) {
    return GetAspectDetails(controlWidth, controlHeight, kSourceWidth, kSourceHeight,
                            2 * s * reservedRows);
  };

  if (layout == PaneLayout::PinP) {
    const platform::Rect full = fit(1);
    panes[0] = Stack(full.Left, full.Top, full.Width, full.Height, s, g);
    const platform::Rect inset = fit(2);
    panes[1] = Stack(inset.Left, panes[0].Picture.Top, inset.Width / 2, inset.Height / 2, s, g);
    return panes;
  }

  const LayoutTable table = TableFor(layout);
  const platform::Rect box = fit(table.ReservedRows);
  const int smallWidth = box.Width / table.Divisor;
  const int smallHeight = box.Height / table.Divisor;
  // The strips and gap of the row a large pane swallows.
  const int swallowed = displayDetails ? 2 * s + g : 0;

  for (std::size_t k = 0; k < table.Panes.size(); ++k) {
    const Placement& place = table.Panes[k];
    const int top = place.Below < 0 ? box.Top : panes[place.Below].Footer.Bottom();
    const int left = place.After < 0 ? box.Left : panes[place.After].Header.Right();
    switch (place.Size) {
      case PaneSize::Small:
        panes[k] = Stack(left, top, smallWidth, smallHeight, s, g);
        break;
      case PaneSize::Half:
        panes[k] = Stack(left, top, box.Width / 2, box.Height / 2, s, g);
        break;
      case PaneSize::Double:
        if (maintainAspect) {
          // The picture keeps its shape; the swallowed room goes 17 above it, 18 below.
          panes[k] = Stack(left, top, 2 * smallWidth, 2 * smallHeight, s, g, swallowed / 2,
                           swallowed - swallowed / 2);
        } else {
          panes[k] = Stack(left, top, 2 * smallWidth, 2 * smallHeight + swallowed, s, g);
        }
        break;
    }
  }
  return panes;
}
