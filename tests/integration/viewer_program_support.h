#pragma once
// Running pushcam-view (and the simulated unit as a program) from a shell in a folder of the
// test's own, and reading what the run left behind.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>

namespace viewer_program {

inline const std::string kViewer = PUSHCAM_VIEW_PROGRAM;
inline const std::string kUnitsim = UNITSIM_PROGRAM;

// A fresh folder, removed with everything in it at the end.
struct Folder {
  Folder()
      : path(std::filesystem::temp_directory_path() / ("viewer_program_" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
  std::filesystem::path path;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs a bash script in folder, its output in run.log there; the script's exit code.
inline int Shell(const Folder& folder, const std::string& script) {
  std::ofstream(folder / "run.sh") << "cd '" << folder.path.string() << "'\n" << script << "\n";
  const std::string command = "cd '" + folder.path.string() + "' && { bash run.sh >run.log 2>&1; echo $? >run.status; }";
  if (std::system(command.c_str()) != 0) return -1;
  const std::string status = ReadFile(folder / "run.status");
  return status.empty() ? -1 : std::stoi(status);
}

// The start of a bash script that shows its programs on a virtual screen (Xvfb) of 1024x768 on
// a display number of its own, ended with the script; cleanUp: more of the script's processes
// (their $names) to end then.
inline std::string StartVirtualScreen(const std::string& cleanUp = "") {
  return R"(set -e
exec 3>display
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp & xvfb=$!
trap 'kill $xvfb )" + cleanUp + R"( 2>/dev/null || true' EXIT
for i in $(seq 50); do [ -s display ] && break; sleep 0.1; done
export DISPLAY=:$(cat display)
unset QT_QPA_PLATFORM
)";
}

// The text of a report's string member, e.g. "statusLine"; empty when absent.
inline std::string Member(const std::string& json, const std::string& name) {
  std::smatch found;
  const std::regex member("\"" + name + R"re(": ("(?:[^"\\]|\\.)*"|[-0-9.e]+|true|false))re");
  if (!std::regex_search(json, found, member)) return "";
  std::string value = found[1];
  if (value.front() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

inline double Number(const std::string& json, const std::string& name) {
  const std::string value = Member(json, name);
  return value.empty() ? -1e9 : std::stod(value);
}

}  // namespace viewer_program
