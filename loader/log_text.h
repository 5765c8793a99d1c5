#pragma once
// The rules for lines of the download log and for the transfer progress display.
#include <cstdint>
#include <string>

namespace kiln {

// The log keeps this many lines, the newest.
inline constexpr int kMaxLogLines = 201;

// The text without the CR and LF characters at its end; empty when nothing is left to log.
std::string LogText(const std::string& text);

// "Sent 50 out of 200".
std::string ProgressText(std::int64_t bytesSent, std::int64_t bytesTotal);

// Whole percent sent, rounded down, for any sizes; a file of no bytes is complete at once.
int ProgressPercent(std::int64_t bytesSent, std::int64_t bytesTotal);

}  // namespace kiln
