#pragma once
// The viewer program's own reconnection of a live view (the control, as designed, shows
// "Connection Lost" and stays so). When the connection has ended, or no channel has had a
// picture for the set number of seconds, the program connects again; while the unit stays
// away the wait doubles up to a minute, and pictures set it back.
#include <chrono>
#include <string>

class Reconnection {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kLongestWaitSeconds = 60;

  // seconds 0: never reconnect.
  explicit Reconnection(int seconds) : seconds_(seconds) {}

  // What the live view looks like now; lastPicture is when any channel last had a picture.
  // While Held (the user is being asked for a password the unit wants), nothing is due, and the
  // wait starts again once the hold ends.
  struct View {
    bool Ended = false;
    Clock::time_point LastPicture;
    bool Held = false;
  };
  // True when the program should disconnect and connect again now; counts that reconnection.
  bool Due(Clock::time_point now, const View& view);
  // "connected", "reconnecting in N s" or "connection lost", as of the last Due.
  std::string StateText() const;
  int Reconnections() const { return reconnections_; }

 private:
  int WaitSeconds() const;  // the back-off for the attempts made since pictures last flowed

  int seconds_;
  int failedAttempts_ = 0;
  int reconnections_ = 0;
  Clock::time_point lastAttempt_{};
  Clock::time_point lastPictureSeen_{};
  Clock::time_point lastHeld_{};
  bool troubled_ = false;
  int secondsToGo_ = 0;
};
