#pragma once
// The simulated unit's request log in a file of its own, read back without the time stamps:
// request lines and header lines as the unit logged them (credentials never appear there).
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace live_view {

class UnitLog {
 public:
  UnitLog()
      : path_(std::filesystem::temp_directory_path() /
              ("unit_requests_" + std::to_string(std::random_device{}()) + ".log")) {}
  ~UnitLog() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  UnitLog(const UnitLog&) = delete;
  UnitLog& operator=(const UnitLog&) = delete;

  std::string Path() const { return path_.string(); }

  std::vector<std::string> Lines() const {
    constexpr std::size_t kStampLength = 24;  // "2003-12-25 13:05:59.123 "
    std::vector<std::string> lines;
    std::ifstream file(path_);
    for (std::string line; std::getline(file, line);)
      if (line.size() > kStampLength) lines.push_back(line.substr(kStampLength));
    return lines;
  }

  std::vector<std::string> Requests() const {
    std::vector<std::string> requests;
    for (std::string& line : Lines())
      if (line.starts_with("GET ")) requests.push_back(std::move(line));
    return requests;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace live_view
