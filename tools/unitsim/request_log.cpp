#include "tools/unitsim/request_log.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace unitsim {
namespace {

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::string TimeStamp() {
  using namespace std::chrono;
  const auto now = floor<milliseconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d.%03d", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()),
                int(time.subseconds().count()));
  return text;
}

}  // namespace

RequestLog::RequestLog(const std::string& path) {
  if (path.empty()) return;
  file_.open(path, std::ios::app | std::ios::binary);  // LF line ends on every system
  if (!file_) throw std::runtime_error("Cannot open log file " + path);
  enabled_ = true;
}

void RequestLog::Line(std::string_view text) {
  if (!enabled_) return;
  const std::string stamp = TimeStamp();
  std::lock_guard lock(mutex_);
  file_ << stamp << ' ' << text << '\n';
  file_.flush();
}

std::string LoggedHeaderLine(const std::string& line) {
  return StartsWithIgnoringCase(line, "authorization:") ? "Authorization: present" : line;
}

std::string LoggedFtpCommand(const std::string& line) {
  // Whatever follows the verb (a blank, a tab, nothing) is the password.
  return StartsWithIgnoringCase(line, "pass") ? "PASS ********" : line;
}

}  // namespace unitsim
