#pragma once
// Helpers shared by the POSIX socket implementations: IPv4 address conversion, readable error
// messages, non-blocking descriptors and waits bounded by a deadline.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/error.h"
#include "platform/socket_support.h"

namespace platform::socket_posix {

using socket_support::Deadline;
using socket_support::Endpoint;

// "Connection refused (127.0.0.1:40123)".
inline std::string SystemErrorText(int errorNumber, const std::string& endpoint) {
  std::string text = std::strerror(errorNumber);
  if (!endpoint.empty()) text += " (" + endpoint + ")";
  return text;
}

[[noreturn]] inline void ThrowSystemError(ErrorCode code, int errorNumber, const std::string& endpoint) {
  throw Error(code, SystemErrorText(errorNumber, endpoint));
}

// A dotted IPv4 text only; host names are never resolved here.
inline std::optional<sockaddr_in> ParseAddress(const std::string& dottedAddress,
                                               std::uint16_t port) {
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

// The local (getsockname) or remote (getpeername) end of a descriptor; nullopt when unknown.
inline std::optional<sockaddr_in> SocketEnd(int descriptor, bool peer) {
  if (descriptor < 0) return std::nullopt;
  sockaddr_in address{};
  socklen_t length = sizeof address;
  auto* raw = reinterpret_cast<sockaddr*>(&address);
  const int result = peer ? getpeername(descriptor, raw, &length) : getsockname(descriptor, raw, &length);
  if (result != 0 || address.sin_family != AF_INET) return std::nullopt;
  return address;
}

// Closes its descriptor unless released.
class UniqueDescriptor {
 public:
  explicit UniqueDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~UniqueDescriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  UniqueDescriptor(const UniqueDescriptor&) = delete;
  UniqueDescriptor& operator=(const UniqueDescriptor&) = delete;
  int Get() const { return descriptor_; }
  int Release() { return std::exchange(descriptor_, -1); }

 private:
  int descriptor_;
};

// A non-blocking, close-on-exec TCP socket; throws when none can be created.
inline int OpenStreamSocket() {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) ThrowSystemError(ErrorCode::Failed, errno, "");
  return descriptor;
}

inline int PendingSocketError(int descriptor) {
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

// Waits until the descriptor reports one of events (or an error/hang-up); false when the
// deadline passed first.
inline bool WaitReady(int descriptor, short events, const Deadline& deadline) {
  for (;;) {
    pollfd entry{descriptor, events, 0};
    const int result = poll(&entry, 1, deadline.RemainingMs());
    if (result > 0) return true;
    if (result == 0) {
      if (deadline.RemainingMs() == 0) return false;
      continue;
    }
    if (errno != EINTR) ThrowSystemError(ErrorCode::Failed, errno, "");
  }
}

}  // namespace platform::socket_posix
