#pragma once
// --url as a user copies it from a browser: "http://127.0.0.1:8081/" (or without the "/") names
// the unit's address and web port. A path other than "/" is refused, since the viewer asks for
// the unit's own request paths itself, and so is a user name and password in it (it would show
// in the title); any other text is the address as it stands.
#include <cstdint>
#include <optional>
#include <string>

struct UnitUrl {
  std::string Address;
  std::optional<std::uint16_t> Port;
};

// The address and port, or none with the reason in error (which starts with the option's name).
std::optional<UnitUrl> ReadUnitUrl(const std::string& text, std::string& error);
