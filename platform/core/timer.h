#pragma once
// A repeating timer on the GUI thread: interval, enabled flag, handler.
#include <functional>
#include <memory>

#include "platform/core/component.h"

namespace platform {

class Timer : public Component {
 public:
  explicit Timer(Component* owner);
  ~Timer() override;

  void SetInterval(int milliseconds);
  int Interval() const;
  void SetEnabled(bool enabled);
  bool Enabled() const;
  std::function<void()> OnTimer;

  // Runs the handler now, as a tick would (tests drive timers by hand instead of sleeping).
  void Fire();

 private:
  struct State;  // the toolkit's timer
  // Starts or stops the toolkit's timer after a change of interval or enabled flag.
  void Apply();
  // Like the classic component: enabled and at 1000 ms when created; an interval of 0 never ticks.
  int interval_ = 1000;
  bool enabled_ = true;
  std::unique_ptr<State> state_;
};

}  // namespace platform
