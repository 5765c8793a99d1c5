#pragma once
// The loader's one window: pick or type a unit address (or a command file) and press Download.
// It keeps the address list of FTP_IP.LST in its entry field, shows the log and the progress of
// each transfer, and owns the download run with its FTP client.
#include <string>

#include "loader/ftp_download.h"
#include "loader/settings.h"
#include "platform/gui/form.h"

namespace kiln {

class TKilnDownload : public platform::Form, public TDownloadOutput {
 public:
  explicit TKilnDownload(LoaderSettings settings);
  ~TKilnDownload() override;

  void FormActivate();
  void CheckIPList();
  void DownloadClick();
  void LogLine(const std::string& text) override;
  void ShowProgress(std::int64_t bytesSent, std::int64_t bytesTotal) override;
  void HideProgress() override;
  void ShowError(const std::string& message) override;

  bool Busy() const { return busy_; }
  const TFtpDownload& DownloadRun() const { return download_; }

 private:
  platform::Label* SelUnit;
  platform::ComboBox* IPList;
  platform::Button* Download;
  platform::Memo* Dbg;
  platform::Label* Progress;
  platform::ProgressBar* ProgressBar;
  TFtpDownload download_;
  bool busy_ = false;
};

}  // namespace kiln
