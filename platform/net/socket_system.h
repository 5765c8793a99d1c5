#pragma once
// Inside the platform layer: the socket calls of the system being built for (socket_posix.h or
// socket_win32.h) and the helpers over them that every system shares: IPv4 address conversion,
// the ends of a connection, closing a socket that is not kept, bounded sends.
#ifdef _WIN32
#include "platform/net/win32/socket.h"
#else
#include "platform/net/posix/socket.h"
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace platform::socket_system {

using socket_support::Endpoint;

// A dotted IPv4 text only; host names are never resolved here. The whole text counts: the
// system's parser would stop at an embedded NUL and take what stands before it.
inline std::optional<sockaddr_in> ParseAddress(const std::string& dottedAddress, std::uint16_t port) {
  if (dottedAddress.find('\0') != std::string::npos) return std::nullopt;
  StartSockets();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  if (inet_pton(AF_INET, dottedAddress.c_str(), &address.sin_addr) != 1) return std::nullopt;
  return address;
}

inline sockaddr_in ParseAddressOrThrow(const std::string& dottedAddress, std::uint16_t port) {
  if (auto address = ParseAddress(dottedAddress, port)) return *address;
  throw Error(ErrorCode::InvalidArgument, "Not a dotted IPv4 address: \"" + dottedAddress + "\"");
}

inline std::string AddressText(const sockaddr_in& address) {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  return text;
}

// The local (getsockname) or remote (getpeername) end of a socket; nullopt when unknown.
inline std::optional<sockaddr_in> SocketEnd(SocketHandle socket, bool peer) {
  if (socket == kNoSocket) return std::nullopt;
  sockaddr_in address{};
  socklen_t length = sizeof address;
  auto* raw = reinterpret_cast<sockaddr*>(&address);
  const int result = peer ? getpeername(socket, raw, &length) : getsockname(socket, raw, &length);
  if (result != 0 || address.sin_family != AF_INET) return std::nullopt;
  return address;
}

// The error a background connect ended with; 0 when it succeeded.
inline int PendingSocketError(SocketHandle socket) {
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
    return LastSocketError();
  return error;
}

// Closes its socket unless released.
class UniqueSocket {
 public:
  explicit UniqueSocket(SocketHandle socket) : socket_(socket) {}
  ~UniqueSocket() {
    if (socket_ != kNoSocket) CloseSocket(socket_);
  }
  UniqueSocket(const UniqueSocket&) = delete;
  UniqueSocket& operator=(const UniqueSocket&) = delete;
  SocketHandle Get() const { return socket_; }
  SocketHandle Release() { return std::exchange(socket_, kNoSocket); }

 private:
  SocketHandle socket_;
};

// Sends as many of count bytes as the socket takes before timeoutMs pass without room; the
// count sent, or -1 on an error or when nothing could be sent.
int SendWithin(SocketHandle socket, const void* data, int count, int timeoutMs);

}  // namespace platform::socket_system
