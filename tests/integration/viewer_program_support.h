#pragma once
// Running pushcam-view (and the simulated unit as a program) in a folder of the test's own, and
// reading what the run left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process_runner.h"

namespace viewer_program {

using namespace std::chrono_literals;

inline const std::string kViewer = PUSHCAM_VIEW_PROGRAM;
inline const std::string kUnitsim = UNITSIM_PROGRAM;

// The trace line of a picture put into its pane (--trace stderr).
inline const std::string kPictureShown = "TServerPushDisplayThread::AssignAJPEGImage";
// The trace line of each connection, the program's own reconnections among them.
inline const std::string kConnecting = "TKeshSrvPush::Connect\n";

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

// "--reconnect 0 --seconds 5" as its words.
inline std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

inline std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A run in the folder, offscreen where the toolkit has such a mode.
inline test_support::ProcessSettings InFolder(const Folder& folder) {
  test_support::ProcessSettings settings;
  settings.Folder = folder.path.string();
  settings.Environment = {{"QT_QPA_PLATFORM", "offscreen"}};
  return settings;
}

// The viewer run to its end in the folder.
inline test_support::Finished RunViewer(const Folder& folder, const std::vector<std::string>& arguments) {
  return test_support::RunProgram(kViewer, arguments, InFolder(folder));
}

// The simulated unit as a program on loopback, on a port it picks or the one given.
class UnitProgram {
 public:
  explicit UnitProgram(const std::vector<std::string>& options = {}, std::uint16_t port = 0)
      : process_(kUnitsim, Words("--fps 10 --ftp-port 0 --http-port " + std::to_string(port)) + options) {
    EXPECT_TRUE(process_.WaitForOutput("\nftp ", 20s)) << "the simulated unit did not start: " << process_.Errors();
    std::smatch http;
    const std::string output = process_.Output();
    if (std::regex_search(output, http, std::regex(R"(http 127\.0\.0\.1:(\d+))"))) port_ = http[1];
  }
  ~UnitProgram() { Stop(); }
  const std::string& Port() const { return port_; }
  void Stop() {
    process_.Stop();
    process_.Wait(20s);
  }

 private:
  test_support::Process process_;
  std::string port_;
};

// The viewer on the unit (the report in r.json), until its own end.
inline test_support::Finished ViewUnit(const Folder& folder, const UnitProgram& unit,
                                       const std::vector<std::string>& options) {
  return RunViewer(folder, Words("--url 127.0.0.1 --port " + unit.Port() + " --report r.json") + options);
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
