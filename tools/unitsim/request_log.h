#pragma once
// The unit's log: every web request and header line and every FTP command line, one a line
// behind a UTC time stamp. Callers hand in lines already stripped of credentials
// (see LoggedHeaderLine, LoggedFtpCommand). Thread-safe; without a path it writes nothing.
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

namespace unitsim {

class RequestLog {
 public:
  // Throws std::runtime_error when the file cannot be opened.
  explicit RequestLog(const std::string& path);
  void Line(std::string_view text);

 private:
  std::mutex mutex_;
  std::ofstream file_;
  bool enabled_ = false;
};

// Authorization header lines become "Authorization: present"; other lines stay as they are.
std::string LoggedHeaderLine(const std::string& line);
// "PASS <anything>" becomes "PASS ********".
std::string LoggedFtpCommand(const std::string& line);

}  // namespace unitsim
