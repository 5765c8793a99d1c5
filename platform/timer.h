#pragma once
// A repeating timer on the GUI thread: interval, enabled flag, handler.
#include <functional>
#include <memory>

#include "platform/component.h"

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
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
