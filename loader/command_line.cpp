#include "loader/command_line.h"

#include <sstream>

namespace kiln {

CommandLine SplitCommandLine(const std::string& line) {
  CommandLine words;
  std::istringstream stream(line);
  stream >> words.Command >> words.Argument1 >> words.Argument2;
  for (char& letter : words.Command)
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return words;
}

UnitAddress SplitUnitAddress(const std::string& text) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) return {text, std::nullopt};
  const std::string digits = text.substr(colon + 1);
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
    return {text, std::nullopt};
  const int port = std::stoi(digits);
  if (port < 1 || port > 65535) return {text, std::nullopt};
  return {text.substr(0, colon), static_cast<std::uint16_t>(port)};
}

}  // namespace kiln
