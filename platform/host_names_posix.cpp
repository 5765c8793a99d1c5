/*
 * Both functions use the C library's address calls and handle IPv4 only: one checks text without
 * any lookup, the other asks the system resolver and waits for its answer.
 */
#include "platform/host_names.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace platform {

bool IsDottedIPv4(const std::string& text) {
  in_addr address{};
  // All four parts are required: "192.168.1" gives 0 and is refused.
  return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

std::optional<std::string> ResolveHostName(const std::string& name) {
  if (name.empty()) return std::nullopt;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Naming one socket type keeps the resolver from listing an address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* results = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &hints, &results) != 0 || !results) return std::nullopt;
  std::optional<std::string> dotted;
  for (const addrinfo* entry = results; entry && !dotted; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN];
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
    if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) dotted = text;
  }
  freeaddrinfo(results);
  return dotted;
}

}  // namespace platform
