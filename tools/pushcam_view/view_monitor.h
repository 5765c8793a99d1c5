#pragma once
// What the viewer program tells its user about the view, checked a few times a second: when
// each channel last had a picture, whether the connection has ended, the window title and
// the status line; and, for a live view, the program's own reconnection.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "model/connection_settings.h"
#include "tools/pushcam_view/reconnection.h"

class TKeshSrvPush;

class ViewMonitor {
 public:
  using Clock = std::chrono::steady_clock;
  // A channel this long without a picture is reported as quiet.
  static constexpr double kQuietSeconds = 2;

  // connects: the program connected the control to a unit (so it watches the connection).
  ViewMonitor(TKeshSrvPush& control, bool connects, int reconnectSeconds);

  // Takes in what changed since the last check and reconnects a live view when it is due.
  void Check(Clock::time_point now);

  bool PictureEverShown() const;
  // "live", "playback" or "none" (no unit, or the text shows instead of pictures).
  std::string Mode() const;
  // The state of the connection: "connected", "reconnecting in N s", "connection lost", or
  // for playback the replay's state, e.g. "playback STOP".
  std::string State() const;
  // What stands in the way, in words ("the name x does not resolve"); empty when nothing.
  std::string Problem() const;
  // Each channel's status text, with "no pictures for N s" once a live channel went quiet.
  std::string ChannelLine(int channel) const;
  std::string StatusLine() const;
  std::string Title() const;
  int Reconnections() const { return reconnection_.Reconnections(); }
  // Seconds since any channel last had a picture, as of the last check; -1 before the first.
  double SecondsSincePicture() const;
  int Channels() const;

 private:
  bool Live() const;
  bool Ended() const;
  // A reply that refused the stream, in words; empty when none did.
  std::string Refusal() const;
  int QuietSeconds(int channel) const;

  TKeshSrvPush& control_;
  bool connects_;
  Reconnection reconnection_;
  Clock::time_point now_;
  Clock::time_point lastPicture_;  // on any channel, or the start
  bool pictureSeen_ = false;
  std::string refusal_;  // the last refusal, kept across reconnections until pictures come
  std::array<std::uint64_t, kChannelCount> found_{};
  std::array<Clock::time_point, kChannelCount> channelPicture_{};
};
