#pragma once
// The command line of kiln_ftp:
//   kiln_ftp [--config FILE] [--port N] [--run FILE [--stop-on-error] | --upload ADDRESS]
// With --run or --upload the program works without a window.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/program_text.h"

namespace kiln {

struct ProgramOptions {
  std::string ConfigFile;  // empty: the default settings file
  std::optional<std::uint16_t> Port;
  std::string RunFile;
  std::string UploadAddress;
  bool StopOnError = false;  // the command file's first failed step ends the run
  bool Help = false;
  bool Version = false;
  bool Headless() const { return !RunFile.empty() || !UploadAddress.empty(); }
};

// What kiln_ftp says about itself: its help and its manual page are made from it.
const platform::ProgramText& ProgramText();
// What --help and --version print.
std::string ProgramHelp();
extern const char* const kProgramVersion;

// Throws platform::Error with a usage message on an unknown or incomplete option.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments);

}  // namespace kiln
