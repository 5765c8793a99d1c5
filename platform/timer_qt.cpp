#include <QTimer>

#include "platform/timer.h"

namespace platform {

struct Timer::State {
  QTimer timer;
};

Timer::Timer(Component* owner) : Component(owner), state_(std::make_unique<State>()) {
  QObject::connect(&state_->timer, &QTimer::timeout, [this] { Fire(); });
  Apply();
}

Timer::~Timer() = default;

void Timer::Apply() {
  if (enabled_ && interval_ > 0) {
    state_->timer.start(interval_);
  } else {
    state_->timer.stop();
  }
}

}  // namespace platform
