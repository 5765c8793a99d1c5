#include "model/pane_layout.h"

#include <charconv>

std::optional<PaneLayout> PaneLayout::ForProperties(bool quadMode, MultiScreenEnum multiScreenMode) {
  if (quadMode) return Quad;
  switch (multiScreenMode) {
    case MultiScreenEnum::Disabled: return Full;
    case MultiScreenEnum::FiveOne: return FiveOne;
    case MultiScreenEnum::Six: return Six;
    case MultiScreenEnum::Nine: return Nine;
    case MultiScreenEnum::Ten: return Ten;
    case MultiScreenEnum::Thirteen: return Thirteen;
    case MultiScreenEnum::Sixteen: return Sixteen;
    case MultiScreenEnum::PinP: return PinP;
    case MultiScreenEnum::DummyMode: break;
  }
  return std::nullopt;
}

int PaneLayout::ChannelCount() const {
  switch (kind_) {
    case Quad: return 4;
    case PinP: return 2;
    default: return 1;
  }
}

int PaneLayout::PanesInUse() const {
  switch (kind_) {
    case Full: return 1;
    case Quad: return 4;
    case FiveOne: return 6;
    case Six: return 6;
    case Nine: return 9;
    case Ten: return 10;
    case Thirteen: return 13;
    case Sixteen: return 16;
    case PinP: return 2;
  }
  return 1;
}

bool PaneLayout::RoutesByCamera() const { return kind_ >= FiveOne && kind_ <= Sixteen; }

bool PaneLayout::UsesCameoCameras() const { return kind_ >= FiveOne; }

PaneSet PaneLayout::PanesShowingCamera(std::span<const std::int16_t, kPaneCount> paneCamera,
                                       std::string_view number) const {
  PaneSet panes;
  if (!RoutesByCamera()) return panes;
  for (int pane = 0; pane < PanesInUse(); ++pane) {
    char decimal[8];
    const auto written = std::to_chars(decimal, decimal + sizeof decimal, paneCamera[pane]);
    if (std::string_view(decimal, std::size_t(written.ptr - decimal)) == number) panes.set(std::size_t(pane));
  }
  return panes;
}
