#pragma once
// Which panes show a channel's pictures. In the full, quad and picture-in-picture layouts each
// channel has its own pane; a multi-camera layout has one channel carrying several cameras,
// and a picture goes to every pane in use whose camera, written in decimal, equals the
// picture's camera number text exactly (so "05" matches no pane of camera 5).
#include <bitset>
#include <cstdint>
#include <span>
#include <string_view>

inline constexpr int kPaneCount = 16;
using PaneSet = std::bitset<kPaneCount>;

// Panes in use by a multi-camera layout (LayoutKind 2 to 7); 0 for every other layout kind.
int MultiCameraPaneCount(int layoutKind);

// The panes of the first N (N from MultiCameraPaneCount) whose camera matches number.
PaneSet PanesShowingCamera(int layoutKind, std::span<const std::int16_t, kPaneCount> paneCamera,
                           std::string_view number);
