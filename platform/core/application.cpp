#include "platform/core/application.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace platform {

bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return done();
    ProcessEvents(static_cast<int>(std::min<long long>(left, 20)));
  }
  return true;
}

void RunOnGuiThread(std::function<void()> fn) {
  if (IsGuiThread()) {
    fn();
  } else {
    PostToGuiThread(std::move(fn));
  }
}

}  // namespace platform
