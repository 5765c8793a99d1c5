#pragma once
// Inside the platform layer: the Winsock calls behind socket_system.h, where they differ from
// POSIX sockets (start-up, handle type, closing, error numbers, option names, waits).
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/core/error.h"
#include "platform/net/socket_support.h"

namespace platform::socket_system {

using socket_support::Deadline;

using SocketHandle = SOCKET;
inline constexpr SocketHandle kNoSocket = INVALID_SOCKET;
inline constexpr int kTimedOutError = WSAETIMEDOUT;
inline constexpr int kInvalidAddressError = WSAEINVAL;

// Starts Winsock 2.2 once per process, before the first socket or name look-up.
void StartSockets();

inline int LastSocketError() { return WSAGetLastError(); }
// Winsock calls are not ended by signals.
inline bool Interrupted(int) { return false; }
// A non-blocking call that would have to wait.
inline bool WouldBlock(int error) { return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS; }
// A connect that goes on in the background.
inline bool ConnectPending(int error) { return WouldBlock(error); }
// An accept that met a queued connection the peer has already given up; the next is taken.
inline bool QueuedConnectionLost(int error) { return error == WSAECONNRESET || error == WSAECONNABORTED; }
// A connect answered by a reset: nothing listens at that port.
inline bool RefusedError(int error) { return error == WSAECONNREFUSED; }

inline void CloseSocket(SocketHandle socket) { closesocket(socket); }

// The same texts as the Linux build for the errors a user meets ("Connection refused
// (127.0.0.1:40123)"), the system's message for the rest.
std::string SystemErrorText(int errorCode, const std::string& endpoint);

[[noreturn]] inline void ThrowSystemError(ErrorCode code, int errorCode, const std::string& endpoint) {
  throw Error(code, SystemErrorText(errorCode, endpoint));
}

// A non-blocking TCP socket that child processes do not inherit; throws when none can be made.
SocketHandle OpenStreamSocket();
// A waiting connection as a socket like the ones OpenStreamSocket makes; kNoSocket on failure.
SocketHandle AcceptSocket(SocketHandle listener);

// On Windows SO_REUSEADDR would let another program take over a port in use; keep it ours.
inline void PrepareListenerAddress(SocketHandle listener) {
  const BOOL exclusive = TRUE;
  setsockopt(listener, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
             sizeof exclusive);
}

// One send or receive without waiting; the count moved, or -1 (see LastSocketError).
inline long SendSome(SocketHandle socket, const char* bytes, std::size_t count) {
  return send(socket, bytes, static_cast<int>(std::min<std::size_t>(count, 1 << 30)), 0);
}
inline long ReceiveSome(SocketHandle socket, void* buffer, std::size_t count) {
  return recv(socket, static_cast<char*>(buffer), static_cast<int>(std::min<std::size_t>(count, 1 << 30)), 0);
}

enum class Readiness { Readable, Writable, Connected };

// Waits until the socket can be read or written, or (Connected) a connect has ended either
// way; errors end any wait. False when the deadline passed first.
bool WaitReady(SocketHandle socket, Readiness readiness, const Deadline& deadline);

}  // namespace platform::socket_system
