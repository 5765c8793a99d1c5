// Playback steering: the PlayControl property and Goto store their command in the control and
// pass it on to a running playback stream, as an update on the running connection or, for
// TALMOR units, which cannot be steered in place, by reconnecting.
#include <string>

#include "client/server_push_client.h"
#include "control/kesh_srv_push.h"
#include "platform/core/error.h"

namespace {

// Characters first to first + count - 1 of text, counted from 1; what lies beyond the end is
// left out, so a short text gives short or empty groups.
std::string Group(const std::string& text, std::size_t first, std::size_t count) {
  if (first > text.size()) return {};
  return text.substr(first - 1, count);
}

}  // namespace

void TKeshSrvPush::SteerPlayback(void (*copyIntoRecord)(TKeshSrvPush&)) {
  if (!Connected() || !Data.Settings.PlaybackActive) return;
  if (Data.Settings.CGIType == CGITypeEnum::TALMOR) {
    ReconnectStep();
    return;
  }
  copyIntoRecord(*this);
  try {
    SPClient->DSUpdatePlayback();
  } catch (const platform::Error& error) {
    throw platform::Error(error.Code(), "The playback update did not reach the unit: " + error.Message());
  }
}

PlayControlEnum TKeshSrvPush::GetPlayControl() const {
  TraceReading("GetPlayControl");
  return PlayControl;
}

void TKeshSrvPush::SetPlayControl(PlayControlEnum value) {
  Trace("TKeshSrvPush::SetPlayControl " + std::to_string(int(value)));
  // A value beyond the commands and the go-to has no verb: the unit would be sent an empty one.
  if (std::uint8_t(value) > std::uint8_t(GOTO))
    throw platform::Error(platform::ErrorCode::InvalidArgument,
                          "PlayControl " + std::to_string(int(value)) + " is no command (0 to 5, or 6 for a go-to)");
  PlayControl = value;
  SteerPlayback([](TKeshSrvPush& c) { c.Data.Settings.PlayControl = std::uint8_t(c.PlayControl); });
}

// Time 12:30:05 and Date 24/12/2003 are kept as 12:30:05 and 24:12:2003; Time 9:5 as 9:::.
void TKeshSrvPush::Goto(const std::string& Time, const std::string& Date, bool Mode) {
  Trace("TKeshSrvPush:: " + Time + " " + Date + " " + (Mode ? "1" : "0"));
  PlayControl = GOTO;
  LastGotoTime = Group(Time, 1, 2) + ":" + Group(Time, 4, 2) + ":" + Group(Time, 7, 2);
  LastGotoDate = Group(Date, 1, 2) + ":" + Group(Date, 4, 2) + ":" + Group(Date, 7, 4);
  LastGotoMode = Mode;
  SteerPlayback([](TKeshSrvPush& c) {
    c.Data.Settings.GotoTime = c.LastGotoTime;
    c.Data.Settings.GotoDate = c.LastGotoDate;
    c.Data.Settings.GotoMode = c.LastGotoMode;
    c.Data.Settings.PlayControl = std::uint8_t(c.PlayControl);
  });
}
