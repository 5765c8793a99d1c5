#include "platform/net/host_names.h"

#include "platform/net/socket_system.h"

namespace platform {

bool IsDottedIPv4(const std::string& text) { return socket_system::ParseAddress(text, 0).has_value(); }

std::optional<std::string> ResolveHostName(const std::string& name) {
  // The resolver would look up only what stands before an embedded NUL.
  if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
  if (IsDottedIPv4(name)) return name;
  socket_system::StartSockets();
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* results = nullptr;
  // The resolver also reads the old numeric forms ("12345", "127.1", "0x7f.1") as addresses;
  // they are no names, and the dotted parser refused them.
  hints.ai_flags = AI_NUMERICHOST;
  if (getaddrinfo(name.c_str(), nullptr, &hints, &results) == 0) {
    freeaddrinfo(results);
    return std::nullopt;
  }
  hints.ai_flags = 0;
  results = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &hints, &results) != 0 || !results) return std::nullopt;
  std::optional<std::string> dotted;
  for (const addrinfo* entry = results; entry && !dotted; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET) continue;
    dotted = socket_system::AddressText(*reinterpret_cast<const sockaddr_in*>(entry->ai_addr));
  }
  freeaddrinfo(results);
  return dotted;
}

}  // namespace platform
