#pragma once
// A download run of the loader: the fixed upload of the unit software to one address, or the
// commands of a command file against one or more units. It owns the FTP client and reports
// through a TDownloadOutput, which is the window or, for unattended runs, the console.
#include <cstdint>
#include <memory>
#include <string>

#include "loader/settings.h"
#include "platform/ftp/ftp_client.h"

namespace kiln {

class TDownloadOutput {
 public:
  virtual ~TDownloadOutput() = default;
  virtual void LogLine(const std::string& text) = 0;
  virtual void ShowProgress(std::int64_t bytesSent, std::int64_t bytesTotal) = 0;
  virtual void HideProgress() = 0;
  virtual void ShowError(const std::string& message) = 0;
};

// What a command file does after a failed step: go on with the next line, or end the run.
enum class AfterFailure { GoOn, Stop };

class TFtpDownload {
 public:
  TFtpDownload(TDownloadOutput& output, LoaderSettings settings);

  // One run for the text of the entry field: a command file when it names an existing file or
  // directory, otherwise the fixed upload to that address.
  void Run(const std::string& entry);
  void UploadToUnit(const std::string& address);
  void RunCommandFile(const std::string& text, AfterFailure afterFailure = AfterFailure::GoOn);
  void CreateFtpClient();

  platform::FtpClient* FtpClient() const { return ftpClient_.get(); }
  // True once any step of any run has failed.
  bool Failed() const { return failed_; }

 private:
  TDownloadOutput& output_;
  LoaderSettings settings_;
  std::unique_ptr<platform::FtpClient> ftpClient_;
  bool Connected = false;
  bool failed_ = false;

  void LogLine(const std::string& text) { output_.LogLine(text); }
  void LogFailure(const std::string& message);
  void SetTarget(const std::string& address);
  // False when the line is no command at this moment.
  bool CarryOut(const struct CommandFileLine& words);
};

}  // namespace kiln
