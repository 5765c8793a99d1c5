#include "loader/log_text.h"

#include <algorithm>
#include <cstdio>

namespace kiln {

std::string LogText(const std::string& text) {
  const auto end = text.find_last_not_of("\r\n");
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string ProgressText(long bytesSent, long bytesTotal) {
  char text[64];
  std::snprintf(text, sizeof text, "Sent %ld out of %ld", bytesSent, bytesTotal);
  return text;
}

int ProgressPercent(long bytesSent, long bytesTotal) {
  if (bytesTotal <= 0) return 100;
  return static_cast<int>(std::clamp(static_cast<long long>(bytesSent) * 100 / bytesTotal, 0LL, 100LL));
}

}  // namespace kiln
