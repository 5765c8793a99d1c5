#include <QBasicTimer>
#include <QObject>
#include <QTimerEvent>

#include "platform/core/timer.h"

namespace platform {

// A basic timer delivered as an event: no signal connection, whose allocations the toolkit does
// not undo when one of them fails.
struct Timer::State : QObject {
  explicit State(Timer& owner) : owner(owner) {}
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() == timer.timerId()) owner.Fire();
  }
  Timer& owner;
  QBasicTimer timer;
};

Timer::Timer(Component* owner) : Component(owner), state_(std::make_unique<State>(*this)) { Apply(); }

Timer::~Timer() = default;

void Timer::Apply() {
  if (enabled_ && interval_ > 0) {
    state_->timer.start(interval_, state_.get());
  } else {
    state_->timer.stop();
  }
}

}  // namespace platform
