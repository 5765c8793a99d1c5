#pragma once
// Helpers shared by the Winsock socket implementations: Winsock start-up, IPv4 address
// conversion, readable error messages, non-blocking sockets and waits bounded by a deadline.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/error.h"
#include "platform/socket_support.h"

namespace platform::socket_win32 {

using socket_support::Deadline;
using socket_support::Endpoint;

// Starts Winsock 2.2 once per process, before the first socket or name look-up.
void EnsureWinsock();

// The same texts as the Linux build for the errors a user meets ("Connection refused
// (127.0.0.1:40123)"), the system's message for the rest.
std::string SystemErrorText(int errorCode, const std::string& endpoint);

[[noreturn]] inline void ThrowSystemError(ErrorCode code, int errorCode, const std::string& endpoint) {
  throw Error(code, SystemErrorText(errorCode, endpoint));
}

// A dotted IPv4 text only; host names are never resolved here.
inline std::optional<sockaddr_in> ParseAddress(const std::string& dottedAddress, std::uint16_t port) {
  EnsureWinsock();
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
inline std::optional<sockaddr_in> SocketEnd(SOCKET socket, bool peer) {
  if (socket == INVALID_SOCKET) return std::nullopt;
  sockaddr_in address{};
  int length = sizeof address;
  auto* raw = reinterpret_cast<sockaddr*>(&address);
  const int result = peer ? getpeername(socket, raw, &length) : getsockname(socket, raw, &length);
  if (result != 0 || address.sin_family != AF_INET) return std::nullopt;
  return address;
}

// Closes its socket unless released.
class UniqueSocket {
 public:
  explicit UniqueSocket(SOCKET socket) : socket_(socket) {}
  ~UniqueSocket() {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
  }
  UniqueSocket(const UniqueSocket&) = delete;
  UniqueSocket& operator=(const UniqueSocket&) = delete;
  SOCKET Get() const { return socket_; }
  SOCKET Release() { return std::exchange(socket_, INVALID_SOCKET); }

 private:
  SOCKET socket_;
};

// A non-blocking TCP socket that child processes do not inherit; throws when none can be made.
SOCKET OpenStreamSocket();
// Makes an accepted socket like the ones OpenStreamSocket makes.
void MakeNonBlocking(SOCKET socket);

inline int PendingSocketError(SOCKET socket) {
  int error = 0;
  int length = sizeof error;
  if (getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
    return WSAGetLastError();
  return error;
}

enum class Readiness { Readable, Writable, Connected };

// Waits until the socket can be read or written, or (Connected) a connect has ended either
// way; false when the deadline passed first.
bool WaitReady(SOCKET socket, Readiness readiness, const Deadline& deadline);

}  // namespace platform::socket_win32
