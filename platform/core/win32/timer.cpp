#include "platform/core/win32/windows_api.h"

#include <map>

#include "platform/core/timer.h"

namespace platform {

namespace {
// Running timers by their system id; GUI thread only.
std::map<UINT_PTR, Timer*>& RunningTimers() {
  static std::map<UINT_PTR, Timer*> timers;
  return timers;
}

void CALLBACK TimerTick(HWND, UINT, UINT_PTR id, DWORD) {
  const auto found = RunningTimers().find(id);
  if (found != RunningTimers().end()) found->second->Fire();
}
}  // namespace

// A thread timer of SetTimer, ticking from any message loop of the GUI thread.
struct Timer::State {
  ~State() { Stop(); }

  void Stop() {
    if (!id) return;
    KillTimer(nullptr, id);
    RunningTimers().erase(id);
    id = 0;
  }

  UINT_PTR id = 0;
};

Timer::Timer(Component* owner) : Component(owner), state_(std::make_unique<State>()) { Apply(); }

Timer::~Timer() = default;

void Timer::Apply() {
  state_->Stop();
  if (!enabled_ || interval_ <= 0) return;
  state_->id = SetTimer(nullptr, 0, UINT(interval_), TimerTick);
  if (state_->id) RunningTimers()[state_->id] = this;
}

}  // namespace platform
