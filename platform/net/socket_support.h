#pragma once
// Inside the platform layer: what the socket implementations of every system share (endpoint
// texts and waits bounded by a deadline); no system header.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

namespace platform::socket_support {

inline std::string Endpoint(const std::string& address, std::uint16_t port) {
  return address + ":" + std::to_string(port);
}

// A point in time a wait must not pass; a negative time-out means no limit.
class Deadline {
 public:
  explicit Deadline(int timeoutMs)
      : unlimited_(timeoutMs < 0),
        end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0))) {}

  // Milliseconds left, rounded up so a wait never ends early; -1 when unlimited.
  int RemainingMs() const {
    if (unlimited_) return -1;
    const auto left = end_ - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
  }

 private:
  bool unlimited_;
  std::chrono::steady_clock::time_point end_;
};

}  // namespace platform::socket_support
