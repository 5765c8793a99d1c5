#pragma once
// The connection parameters Connect copies from the control's properties for one stream client.
// They stay fixed while a client exists, with the playback exceptions: SetPlayControl, Goto and
// SetPlayCamNum rewrite PlayControl, the go-to fields and entry 0 of PaneCamera before a playback
// update, and building a go-to request turns PlayControl back into the plain command. The client
// itself writes CameraMask when it is constructed.
#include <array>
#include <cstdint>
#include <string>

#include "model/enumerations.h"
#include "model/pane_layout.h"

inline constexpr int kChannelCount = 4;

struct ConnectionSettings {
  std::array<std::string, kChannelCount> Host{};
  std::array<std::uint16_t, kChannelCount> Port{};
  std::array<std::int16_t, kChannelCount> Session{};
  std::array<ResolutionEnum, kChannelCount> ChannelResolution{};
  std::uint16_t CameraMask = 0;  // multi-camera layouts: bit c-1 for every camera c in use
  CGITypeEnum CGIType{};
  bool PlaybackActive = false;
  std::uint8_t PlayControl = 0;  // a PlayControlEnum value, or GOTO
  std::string GotoTime;
  std::string GotoDate;
  bool GotoMode = false;
  PaneLayout LayoutKind;  // Full for every playback connection
  std::array<std::int16_t, kPaneCount> PaneCamera{};
};
