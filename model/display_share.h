#pragma once
// What a display thread reads of the connection record, and the one counter it increments:
// the record's parts by reference, and the thread's channel. The recording fields let the
// thread of channel 0 add its pictures to a running AVI recording. The stream client hands one to
// each display thread it creates.
#include <array>
#include <atomic>

#include "model/channel_counters.h"
#include "model/connection_settings.h"
#include "model/pane_views.h"

class TKeshSrvPushAVI;

struct DisplayShare {
  int Channel = 0;
  // Toggled on the GUI thread at any time; a reader sees either value.
  const std::atomic<bool>& TraceEnabled;
  const std::atomic<bool>& DebugDisplay;
  // Fixed while the thread exists (the playback exceptions concern fields it does not read).
  const ConnectionSettings& Settings;
  const PaneViews& Panes;           // GUI thread only (synchronised calls), but for AreaSize()
  ChannelCounters& Counters;        // GUI thread only: the counts of pictures taken
  // GUI thread only: the unit closed the channel's live stream, so a picture cut before the
  // close is shown with "Connection Lost" over it.
  const std::array<bool, kChannelCount>& ConnectionLost;
  TKeshSrvPushAVI* const& AVIWriter;  // GUI thread only: the control's writer, or null
  const bool& AVIRecording;           // GUI thread only: frames are to be added
};
