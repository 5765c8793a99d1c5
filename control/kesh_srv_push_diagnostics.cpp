// Diagnostics: the per-second counters of each channel, shown on the header strips on demand,
// the switch for the trace output, and the end of a clicked pane's red marking.
#include <string>

#include "control/kesh_srv_push.h"
#include "platform/gui/panel.h"

void TKeshSrvPush::OnDebugTimer() {
  Trace("TKeshSrvPush::OnDebugTimer");
  if (HighlightActive && HighlightCountdown-- == 0) {
    HighlightActive = false;
    ClearHighlight();
  }
  const ChannelCounters& counters = Data.Counters;
  for (int i = 0; i < kPaneCount; ++i) {
    Data.FpsText[i] = std::to_string(counters.DisplayedCount[i]);
    Data.DfpsText[i] = std::to_string(counters.DroppedCount[i]);
    Data.PfpsText[i] = std::to_string(counters.FoundCount[i]);
    Data.KbpsText[i] = std::to_string(counters.BytesReceived[i]);
    // The display threads leave the captions alone meanwhile; hidden panes get them too.
    if (Data.DebugDisplay)
      ImageHeader[i]->SetCaption(Data.FpsText[i] + " Fps " + Data.DfpsText[i] + " Dfps " + Data.PfpsText[i] +
                                 " Pfps " + Data.KbpsText[i] + " Kbps");
  }
  ResetCounters();
}

void TKeshSrvPush::ResetCounters() {
  CountedBefore.Add(Data.Counters);
  Data.Counters = {};
}

ChannelTotals TKeshSrvPush::CounterTotals() const {
  ChannelTotals totals = CountedBefore;
  totals.Add(Data.Counters);
  return totals;
}

void TKeshSrvPush::DisplayDebug() {
  Trace("TKeshSrvPush::DisplayDebug");
  Data.DebugDisplay = !Data.DebugDisplay;
}

// The stream client and every display thread follow the record's switch.
void TKeshSrvPush::DebugDump() {
  Trace("TKeshSrvPush::DebugDump");
  Data.TraceEnabled = !Data.TraceEnabled;
}
