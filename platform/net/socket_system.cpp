/*
 * Sends over a non-blocking socket within a bounded time, and tells a refused connection from
 * other errors.
 */
#include "platform/net/socket_system.h"

#include "platform/net/client_socket.h"

namespace platform {

bool ConnectionRefused(int errorCode) { return socket_system::RefusedError(errorCode); }

namespace socket_system {

int SendWithin(SocketHandle socket, const void* data, int count, int timeoutMs) {
  if (socket == kNoSocket || count < 0) return -1;
  // Set once: all waits of this call share it, and partial progress does not extend it.
  const Deadline deadline(timeoutMs);
  auto* bytes = static_cast<const char*>(data);
  int sent = 0;
  while (sent < count) {
    const long result = SendSome(socket, bytes + sent, static_cast<std::size_t>(count - sent));
    if (result >= 0) {
      sent += static_cast<int>(result);
    } else if (const int error = LastSocketError(); WouldBlock(error)) {
      if (!WaitReady(socket, Readiness::Writable, deadline)) break;
    } else if (!Interrupted(error)) {
      return -1;
    }
  }
  // On time-out, 600 of 1000 bytes sent gives 600, none gives -1.
  return sent > 0 || count == 0 ? sent : -1;
}

}  // namespace socket_system

}  // namespace platform
