#include "tools/pushcam_view/reconnection.h"

#include <algorithm>
#include <cmath>

int Reconnection::WaitSeconds() const {
  long wait = seconds_;
  for (int i = 0; i < failedAttempts_ && wait < kLongestWaitSeconds; ++i) wait *= 2;
  return int(std::min<long>(wait, kLongestWaitSeconds));
}

// The wait runs from the latest of the last picture, the last attempt and the end of a hold,
// so a view that went quiet is reconnected as soon as it has been quiet for the set time.
bool Reconnection::Due(Clock::time_point now, const View& view) {
  if (view.LastPicture > lastPictureSeen_) {
    lastPictureSeen_ = view.LastPicture;
    if (view.LastPicture > lastAttempt_) failedAttempts_ = 0;
  }
  if (view.Held) {
    lastHeld_ = now;
    troubled_ = false;
    return false;
  }
  const Clock::time_point since = std::max({view.LastPicture, lastAttempt_, lastHeld_});
  const double quiet = std::chrono::duration<double>(now - since).count();
  troubled_ = view.Ended || (seconds_ > 0 && quiet >= seconds_);
  if (!troubled_ || seconds_ == 0) return false;
  const double left = WaitSeconds() - quiet;
  secondsToGo_ = int(std::ceil(std::max(left, 0.0)));
  if (left > 0) return false;
  ++reconnections_;
  ++failedAttempts_;  // until a picture comes after it
  lastAttempt_ = now;
  secondsToGo_ = WaitSeconds();
  return true;
}

std::string Reconnection::StateText() const {
  if (!troubled_) return "connected";
  if (seconds_ == 0) return "connection lost";
  return "reconnecting in " + std::to_string(secondsToGo_) + " s";
}
