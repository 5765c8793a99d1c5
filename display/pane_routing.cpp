#include "display/pane_routing.h"

#include <charconv>

int MultiCameraPaneCount(int layoutKind) {
  switch (layoutKind) {
    case 2: return 6;   // FiveOne
    case 3: return 6;   // Six
    case 4: return 9;   // Nine
    case 5: return 10;  // Ten
    case 6: return 13;  // Thirteen
    case 7: return 16;  // Sixteen
    default: return 0;
  }
}

PaneSet PanesShowingCamera(int layoutKind, std::span<const std::int16_t, kPaneCount> paneCamera,
                           std::string_view number) {
  PaneSet panes;
  const int paneCount = MultiCameraPaneCount(layoutKind);
  for (int pane = 0; pane < paneCount; ++pane) {
    char decimal[8];
    const auto written = std::to_chars(decimal, decimal + sizeof decimal, paneCamera[pane]);
    if (std::string_view(decimal, std::size_t(written.ptr - decimal)) == number) panes.set(pane);
  }
  return panes;
}
