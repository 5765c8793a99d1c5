#pragma once
// Output of an unattended run: log lines on standard output, progress and error messages on
// standard error.
#include <cstdio>

#include "loader/ftp_download.h"

namespace kiln {

class TConsoleOutput : public TDownloadOutput {
 public:
  TConsoleOutput(std::FILE* log, std::FILE* progress) : log_(log), progress_(progress) {}
  void LogLine(const std::string& text) override;
  void ShowProgress(std::int64_t bytesSent, std::int64_t bytesTotal) override;
  void HideProgress() override {}
  void ShowError(const std::string& message) override;

 private:
  std::FILE* log_;
  std::FILE* progress_;
};

}  // namespace kiln
