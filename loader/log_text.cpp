#include "loader/log_text.h"

namespace kiln {

std::string LogText(const std::string& text) {
  const auto end = text.find_last_not_of("\r\n");
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string ProgressText(std::int64_t bytesSent, std::int64_t bytesTotal) {
  return "Sent " + std::to_string(bytesSent) + " out of " + std::to_string(bytesTotal);
}

int ProgressPercent(std::int64_t bytesSent, std::int64_t bytesTotal) {
  if (bytesTotal <= 0 || bytesSent >= bytesTotal) return 100;
  if (bytesSent <= 0) return 0;
  // Long division, one decimal digit at a time: sent × 100 would overflow for the largest
  // sizes. Each digit is how often the total goes into ten times the remainder, found by
  // adding the remainder ten times and taking the total out whenever the sum reaches it, so
  // no sum ever exceeds the total.
  const auto total = static_cast<std::uint64_t>(bytesTotal);
  auto remainder = static_cast<std::uint64_t>(bytesSent);
  int percent = 0;
  for (int digit = 0; digit < 2; ++digit) {
    std::uint64_t sum = 0;
    int quotient = 0;
    for (int i = 0; i < 10; ++i) {
      if (remainder >= total - sum) {
        sum -= total - remainder;
        ++quotient;
      } else {
        sum += remainder;
      }
    }
    percent = percent * 10 + quotient;
    remainder = sum;
  }
  return percent;
}

}  // namespace kiln
