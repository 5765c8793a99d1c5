#pragma once
// The layout kind of the viewer: which panes are in use, how many channels a connection opens
// and how pictures find their panes. Connect derives it from the properties (every playback
// connection is Full); the pane geometry is laid out for it. Its number (0 full, 1 quad, 2 to 7
// the multi-camera layouts FiveOne to Sixteen, 8 picture in picture) is what traces and reports
// show; code asks the kind instead of comparing numbers.
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/enumerations.h"

inline constexpr int kPaneCount = 16;
using PaneSet = std::bitset<kPaneCount>;

class PaneLayout {
 public:
  enum Kind : std::uint8_t { Full, Quad, FiveOne, Six, Nine, Ten, Thirteen, Sixteen, PinP };

  constexpr PaneLayout(Kind kind = Full) : kind_(kind) {}

  // The layout the properties show: QuadMode wins over a multi-camera mode, Disabled gives
  // Full; none for DummyMode or a value outside the enumeration (no pane is shown).
  static std::optional<PaneLayout> ForProperties(bool quadMode, MultiScreenEnum multiScreenMode);

  constexpr Kind Value() const { return kind_; }
  int Number() const { return kind_; }
  // Connections opened for the layout: one per pane in quad and picture in picture, else one.
  int ChannelCount() const;
  // Panes laid out (and, in the multi-camera layouts, routed to) from pane 0 on.
  int PanesInUse() const;
  // One channel carries several cameras and each picture goes to the panes showing its camera;
  // otherwise each channel has its own pane, the one numbered like the channel.
  bool RoutesByCamera() const;
  // The panes' cameras are the cameo cameras (the multi-camera layouts and picture in picture).
  bool UsesCameoCameras() const;

  // The panes in use whose camera, written in decimal without leading zeros, equals the
  // picture's camera number text exactly (so "05" matches no pane of camera 5). Empty unless
  // the layout routes by camera.
  PaneSet PanesShowingCamera(std::span<const std::int16_t, kPaneCount> paneCamera,
                             std::string_view number) const;

  friend constexpr bool operator==(PaneLayout, PaneLayout) = default;

 private:
  Kind kind_;
};
