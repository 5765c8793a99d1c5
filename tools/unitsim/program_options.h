#pragma once
// The unitsim program's options: parsed into a UnitConfig, with the help text that lists them.
#include <string>
#include <vector>

#include "platform/core/program_text.h"
#include "tools/unitsim/unit_config.h"

namespace unitsim {

struct ProgramOptions {
  UnitConfig Config;
  bool ShowHelp = false;
  bool ShowVersion = false;
  std::string Error;  // empty when the options were understood
};

// arguments excludes the program name. Reads the --names file, one camera name a line.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments);

// What unitsim says about itself: its help and its manual page are made from it.
const platform::ProgramText& ProgramText();
std::string HelpText();
std::string VersionText();

}  // namespace unitsim
