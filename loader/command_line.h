#pragma once
// One line of a command file cut into its words.
#include <cstdint>
#include <optional>
#include <string>

namespace kiln {

struct CommandLine {
  std::string Command;  // upper case (letters a to z)
  std::string Argument1;
  std::string Argument2;
};

// Splits at white space into at most three words; later words are ignored, missing ones empty.
CommandLine SplitCommandLine(const std::string& line);

// A unit's address as CONNECT and --upload take it: a host, optionally followed by ":port" for
// a unit (or test server) listening on another port than the setting.
struct UnitAddress {
  std::string Host;
  std::optional<std::uint16_t> Port;
};
UnitAddress SplitUnitAddress(const std::string& text);

}  // namespace kiln
