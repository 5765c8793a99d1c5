#pragma once
// The block of connection and display state the viewer control embeds (exactly one record) and
// shares in place with the stream client and, through DisplayShare, every display thread. It
// owns nothing it points to and has no lock. Its parts have one writer each:
//   Settings   copied by Connect while no client exists (see ConnectionSettings);
//   ChannelState, StatusText   the stream client;
//   Panes      set by the control at construction, used on the GUI thread only;
//   Counters   incremented on the GUI thread, reset only by the control;
//   ConnectionLost   the stream client, read by the display threads' hand-overs (GUI thread).
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "model/channel_counters.h"
#include "model/connection_settings.h"
#include "model/display_share.h"
#include "model/pane_views.h"

class AuthorizationPrompt;
class TKeshSrvPushAVI;

struct TConnectionRecord {
  static constexpr int kChannels = kChannelCount;
  static constexpr int kPanes = kPaneCount;

  // Display threads read these two while the GUI thread toggles them, hence atomic.
  std::atomic<bool> DebugDisplay{false};
  bool ClientRunning = false;
  std::atomic<bool> TraceEnabled{false};
  std::array<std::int16_t, kChannels> ChannelState{};  // 0 idle, 1 connecting, 2 connected
  std::array<bool, kChannels> ConnectionLost{};  // the unit closed the live stream of the channel
  std::int16_t ClientExists = 0;
  ConnectionSettings Settings;
  PaneViews Panes;
  TKeshSrvPushAVI* AVIWriter = nullptr;
  bool AVIRecording = false;
  ChannelCounters Counters;  // since the last diagnostics tick
  std::array<std::string, kPanes> FpsText{};
  std::array<std::string, kPanes> KbpsText{};
  std::array<std::string, kPanes> DfpsText{};
  std::array<std::string, kPanes> PfpsText{};
  std::array<std::string, kPanes> StatusText{};
  std::string Credentials;  // Base64 of "user:password", empty until entered
  AuthorizationPrompt* Authorization = nullptr;  // the control's one credentials dialog

  DisplayShare ForDisplayThread(int channel) {
    return {channel, TraceEnabled, DebugDisplay, Settings, Panes, Counters, ConnectionLost, AVIWriter, AVIRecording};
  }
};
