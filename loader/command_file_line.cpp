#include "loader/command_file_line.h"

#include <sstream>

namespace kiln {

CommandFileLine SplitCommandFileLine(const std::string& line) {
  CommandFileLine words;
  std::istringstream stream(line);
  stream >> words.Command >> words.Argument1 >> words.Argument2;
  for (char& letter : words.Command)
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return words;
}

}  // namespace kiln
