#include <QTimer>

#include "platform/timer.h"

namespace platform {

// Like the classic component: enabled and at 1000 ms when created; an interval of 0 never ticks.
struct Timer::State {
  QTimer timer;
  int interval = 1000;
  bool enabled = true;

  void Apply() {
    if (enabled && interval > 0) {
      timer.start(interval);
    } else {
      timer.stop();
    }
  }
};

Timer::Timer(Component* owner) : Component(owner), state_(std::make_unique<State>()) {
  QObject::connect(&state_->timer, &QTimer::timeout, [this] { Fire(); });
  state_->Apply();
}

Timer::~Timer() = default;

void Timer::SetInterval(int milliseconds) {
  if (milliseconds == state_->interval) return;
  state_->interval = milliseconds;
  state_->Apply();
}

int Timer::Interval() const { return state_->interval; }

void Timer::SetEnabled(bool enabled) {
  if (enabled == state_->enabled) return;
  state_->enabled = enabled;
  state_->Apply();
}

bool Timer::Enabled() const { return state_->enabled; }

void Timer::Fire() {
  if (OnTimer) OnTimer();
}

}  // namespace platform
