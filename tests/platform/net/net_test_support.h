#pragma once
// Shared by the socket tests: loopback only, ports picked by the system, bounded waits.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/net/blocking_socket.h"
#include "tests/support/free_port.h"

namespace platform::net_test {

inline constexpr const char* kLoopback = "127.0.0.1";
// Bound on every wait that should end almost at once; reached only when something is broken.
inline constexpr int kWaitMs = 5000;

// The system error numbers a client socket reports: errno values, Winsock's on Windows.
#ifdef _WIN32
inline constexpr int kConnectionRefused = 10061;  // WSAECONNREFUSED
inline constexpr int kInvalidArgument = 10022;    // WSAEINVAL
#else
inline constexpr int kConnectionRefused = ECONNREFUSED;
inline constexpr int kInvalidArgument = EINVAL;
#endif

// Runs action and tells whether it came back within limitMs (a hang guard, not a benchmark).
inline bool ReturnsWithin(int limitMs, const std::function<void()>& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::steady_clock::now() - start < std::chrono::milliseconds(limitMs);
}

}  // namespace platform::net_test
