#pragma once
// One line of a command file cut into its words.
#include <string>

namespace kiln {

struct CommandFileLine {
  std::string Command;  // upper case (letters a to z)
  std::string Argument1;
  std::string Argument2;
};

// Splits at white space into at most three words; later words are ignored, missing ones empty.
CommandFileLine SplitCommandFileLine(const std::string& line);

}  // namespace kiln
