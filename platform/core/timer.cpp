#include "platform/core/timer.h"

// The toolkit-neutral members; each backend holds its timer, the constructor and Apply.

namespace platform {

void Timer::SetInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Apply();
}

int Timer::Interval() const { return interval_; }

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Apply();
}

bool Timer::Enabled() const { return enabled_; }

void Timer::Fire() {
  if (OnTimer) OnTimer();
}

}  // namespace platform
