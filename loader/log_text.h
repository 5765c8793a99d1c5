#pragma once
// The rules for lines of the download log and for the transfer progress display.
#include <string>

namespace kiln {

// The log keeps this many lines, the newest.
inline constexpr int kMaxLogLines = 201;

// The text without the CR and LF characters at its end; empty when nothing is left to log.
std::string LogText(const std::string& text);

// "Sent 50 out of 200".
std::string ProgressText(long long bytesSent, long long bytesTotal);

// Whole percent sent, rounded down; a file of no bytes is complete at once.
int ProgressPercent(long long bytesSent, long long bytesTotal);

}  // namespace kiln
