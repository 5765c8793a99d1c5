#pragma once
// IPv4 address parsing and host-name resolution.
#include <optional>
#include <string>

namespace platform {

// True when text is a dotted IPv4 address such as "192.168.1.20".
bool IsDottedIPv4(const std::string& text);

// Looks the name up (blocking); the first IPv4 address in dotted form, or empty on failure.
std::optional<std::string> ResolveHostName(const std::string& name);

}  // namespace platform
