#include "tools/unitsim/stop_signal.h"

namespace unitsim {

void StopSignal::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

void StopSignal::Reset() {
  std::lock_guard lock(mutex_);
  stopped_ = false;
}

bool StopSignal::Stopped() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}

bool StopSignal::WaitUntil(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  return !changed_.wait_until(lock, deadline, [this] { return stopped_; });
}

}  // namespace unitsim
