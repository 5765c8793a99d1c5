#pragma once
// What the viewer program tells its user about the view, checked a few times a second: when
// each channel last had a picture shown, what stands in the way of its pictures, whether the
// connection has ended, the window title and the status line; and, for a live view, the
// program's own reconnection, which stands still while the user is asked for a password.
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
  // A channel this long without a picture shown is reported as quiet.
  static constexpr double kQuietSeconds = 2;

  // connects: the program connected the control to a unit (so it watches the connection).
  ViewMonitor(TKeshSrvPush& control, bool connects, int reconnectSeconds);

  // Takes in what changed since the last check and reconnects a live view when it is due.
  void Check(Clock::time_point now);
  // Forgets the credentials held and connects again, so the control asks for them anew.
  void LogInAgain();

  bool PictureEverShown() const;
  // "live", "playback" or "none" (no unit, or the text shows instead of pictures).
  std::string Mode() const;
  // The state of the connection: "connected" (with "K of N" while only K of N channels have
  // pictures), "reconnecting in N s", "connection lost", "waiting for the password", or for
  // playback the replay's state, e.g. "playback STOP".
  std::string State() const;
  // The state without its countdown, or what stands in the way: changes only when the view does.
  std::string Headline() const;
  // What stands in the way, in words ("the name x does not resolve"); empty when nothing. The
  // first channel's problem when there is no other.
  std::string Problem() const;
  // What stands in the way of the channel's pictures, kept until it has a picture again.
  std::string ChannelProblem(int channel) const;
  // What a pane of the layout that holds no picture says instead, in few words ("no signal",
  // "the unit refuses connections"); empty for a pane with a picture, or outside the layout.
  std::string PaneNotice(int pane) const;
  bool AskingForCredentials() const;
  // The unit refused the credentials held, and no picture came since.
  bool CredentialsRefused() const;
  // Each channel's status text, with "no pictures for N s" once a live channel went quiet.
  std::string ChannelLine(int channel) const;
  std::string StatusLine() const;
  std::string Title() const;
  int Reconnections() const { return reconnection_.Reconnections(); }
  // Seconds since any channel last had a picture, as of the last check; -1 before the first.
  double SecondsSincePicture() const;
  int Channels() const;

 private:
  // What stands in the way, in full and as short as a pane's notice has room for.
  struct Finding {
    std::string Text;
    std::string PaneText;
  };
  struct ChannelWatch {
    Clock::time_point LastPicture;  // shown, or the start
    bool PictureSeen = false;
    std::uint64_t Undecodable = 0;  // the channel's count as of the last check
    bool UndecodableSincePicture = false;
    Finding Found;  // kept across reconnections until a picture comes
  };

  bool Live() const;
  bool Ended() const;
  bool Quiet(int channel) const;
  int ChannelsWithPictures() const;
  void NotePicture(int channel);
  // What the channel shows now that stands in the way of its pictures; empty when nothing new.
  Finding FindProblem(int channel) const;
  std::string Address() const;   // "a:p"
  std::string UnitText() const;  // "the unit a:p"
  std::string CameraText(int channel) const;  // "camera 3", or "the cameras" on one stream

  TKeshSrvPush& control_;
  bool connects_;
  Reconnection reconnection_;
  Clock::time_point now_;
  Clock::time_point lastPicture_;  // on any channel, or the start
  bool pictureSeen_ = false;
  std::array<int, kPaneCount> paneShown_{};  // each pane's pictures as of the last check
  std::array<ChannelWatch, kChannelCount> channels_{};
};
