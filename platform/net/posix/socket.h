#pragma once
// Inside the platform layer: the POSIX socket calls behind socket_system.h, where they differ
// from Winsock (descriptor type, closing, error numbers, option names, waits).
#include <arpa/inet.h>
#include <netdb.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/core/error.h"
#include "platform/net/socket_support.h"

namespace platform::socket_system {

using socket_support::Deadline;

using SocketHandle = int;
inline constexpr SocketHandle kNoSocket = -1;
inline constexpr int kTimedOutError = ETIMEDOUT;
inline constexpr int kInvalidAddressError = EINVAL;

// Nothing to start before the first socket call.
inline void StartSockets() {}

inline int LastSocketError() { return errno; }
// A call ended by a signal; it is simply made again.
inline bool Interrupted(int error) { return error == EINTR; }
// A non-blocking call that would have to wait.
inline bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }
// A connect that goes on in the background.
inline bool ConnectPending(int error) { return error == EINPROGRESS || error == EINTR; }
// An accept that met a queued connection the peer has already given up; the next is taken.
inline bool QueuedConnectionLost(int error) { return error == EINTR || error == ECONNABORTED; }
// A connect answered by a reset: nothing listens at that port.
inline bool RefusedError(int error) { return error == ECONNREFUSED; }

inline void CloseSocket(SocketHandle socket) { close(socket); }

// "Connection refused (127.0.0.1:40123)".
inline std::string SystemErrorText(int errorNumber, const std::string& endpoint) {
  std::string text = std::strerror(errorNumber);
  if (!endpoint.empty()) text += " (" + endpoint + ")";
  return text;
}

[[noreturn]] inline void ThrowSystemError(ErrorCode code, int errorNumber, const std::string& endpoint) {
  throw Error(code, SystemErrorText(errorNumber, endpoint));
}

// A non-blocking, close-on-exec TCP socket; throws when none can be created.
inline SocketHandle OpenStreamSocket() {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) ThrowSystemError(ErrorCode::Failed, errno, "");
  return descriptor;
}

// A waiting connection as a socket like the ones OpenStreamSocket makes; kNoSocket on failure.
inline SocketHandle AcceptSocket(SocketHandle listener) {
  return accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

// Keeps a listener's port usable at once after a restart.
inline void PrepareListenerAddress(SocketHandle listener) {
  const int reuse = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
}

// One send or receive without waiting; the count moved, or -1 (see LastSocketError).
inline long SendSome(SocketHandle socket, const char* bytes, std::size_t count) {
  return static_cast<long>(send(socket, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT));
}
inline long ReceiveSome(SocketHandle socket, void* buffer, std::size_t count) {
  return static_cast<long>(recv(socket, buffer, count, MSG_DONTWAIT));
}

enum class Readiness { Readable, Writable, Connected };

// Waits until the socket can be read or written, or (Connected) a connect has ended either
// way; errors and hang-ups end any wait. False when the deadline passed first.
inline bool WaitReady(SocketHandle socket, Readiness readiness, const Deadline& deadline) {
  const short events = readiness == Readiness::Readable ? POLLIN : POLLOUT;
  for (;;) {
    pollfd entry{socket, events, 0};
    const int result = poll(&entry, 1, deadline.RemainingMs());
    if (result > 0) return true;
    if (result == 0) {
      if (deadline.RemainingMs() == 0) return false;
      continue;
    }
    if (errno != EINTR) ThrowSystemError(ErrorCode::Failed, errno, "");
  }
}

}  // namespace platform::socket_system
