#pragma once
// The command line of kiln_ftp:
//   kiln_ftp [--config FILE] [--port N] [--run FILE | --upload ADDRESS]
// With --run or --upload the program works without a window.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiln {

struct ProgramOptions {
  std::string ConfigFile;  // empty: the default settings file
  std::optional<std::uint16_t> Port;
  std::string RunFile;
  std::string UploadAddress;
  bool Help = false;
  bool Headless() const { return !RunFile.empty() || !UploadAddress.empty(); }
};

// What --help prints.
extern const char* const kProgramHelp;

// Throws platform::Error with a usage message on an unknown or incomplete option.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments);

}  // namespace kiln
