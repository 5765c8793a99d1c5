#include "loader/console_output.h"

#include "loader/log_text.h"

namespace kiln {

void TConsoleOutput::LogLine(const std::string& text) {
  const std::string line = LogText(text);
  if (line.empty()) return;
  std::fprintf(log_, "%s\n", line.c_str());
  std::fflush(log_);
}

void TConsoleOutput::ShowProgress(std::int64_t bytesSent, std::int64_t bytesTotal) {
  std::fprintf(progress_, "%s (%d%%)\n", ProgressText(bytesSent, bytesTotal).c_str(),
               ProgressPercent(bytesSent, bytesTotal));
}

void TConsoleOutput::ShowError(const std::string& message) {
  std::fprintf(progress_, "Error: %s\n", message.c_str());
}

}  // namespace kiln
