#include "platform/win32/windows_api.h"

#include <map>

#include "platform/timer.h"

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

// Like the classic component: enabled and at 1000 ms when created; an interval of 0 never ticks.
// A thread timer of SetTimer, ticking from any message loop of the GUI thread.
struct Timer::State {
  explicit State(Timer& owner) : timer(owner) {}
  ~State() { Stop(); }

  void Apply() {
    Stop();
    if (!enabled || interval <= 0) return;
    id = SetTimer(nullptr, 0, UINT(interval), TimerTick);
    if (id) RunningTimers()[id] = &timer;
  }

  void Stop() {
    if (!id) return;
    KillTimer(nullptr, id);
    RunningTimers().erase(id);
    id = 0;
  }

  Timer& timer;
  UINT_PTR id = 0;
  int interval = 1000;
  bool enabled = true;
};

Timer::Timer(Component* owner) : Component(owner), state_(std::make_unique<State>(*this)) { state_->Apply(); }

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
