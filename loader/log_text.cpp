#include "loader/log_text.h"

#include <algorithm>

namespace kiln {

std::string LogText(const std::string& text) {
  const auto end = text.find_last_not_of("\r\n");
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string ProgressText(long long bytesSent, long long bytesTotal) {
  return "Sent " + std::to_string(bytesSent) + " out of " + std::to_string(bytesTotal);
}

int ProgressPercent(long long bytesSent, long long bytesTotal) {
  if (bytesTotal <= 0) return 100;
  return static_cast<int>(std::clamp(bytesSent * 100 / bytesTotal, 0LL, 100LL));
}

}  // namespace kiln
