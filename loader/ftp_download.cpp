#include "loader/ftp_download.h"

#include <filesystem>

#include "loader/command_file_line.h"
#include "loader/text_lines.h"
#include "platform/core/error.h"

namespace kiln {

TFtpDownload::TFtpDownload(TDownloadOutput& output, LoaderSettings settings)
    : output_(output), settings_(std::move(settings)) {}

void TFtpDownload::LogFailure(const std::string& message) {
  failed_ = true;
  LogLine(message);
}

void TFtpDownload::SetTarget(const std::string& address) {
  ftpClient_->Host = address;
  ftpClient_->Port = settings_.Port;
  ftpClient_->TimeOut = settings_.TimeOutMs;
}

void TFtpDownload::CreateFtpClient() {
  ftpClient_ = std::make_unique<platform::FtpClient>();
  platform::FtpClient& client = *ftpClient_;
  const auto logReply = [this, &client] { LogLine(client.LastReply()); };
  client.OnConnect = logReply;
  client.OnConnectionFailed = logReply;
  client.OnDisconnect = logReply;
  client.OnStatus = logReply;
  client.OnSuccess = logReply;
  client.OnFailure = logReply;
  client.OnError = [this](const std::string& message) { LogLine(message); };
  client.OnPacketSent = [this](std::int64_t sent, std::int64_t total) { output_.ShowProgress(sent, total); };
  client.OnTransactionStop = [this] { output_.HideProgress(); };
  client.Password = settings_.Password;
  client.Port = settings_.Port;
  client.UserID = settings_.UserName;
}

void TFtpDownload::Run(const std::string& entry) {
  const std::string file = platform::LocalFileName(entry);
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) {
    if (!ftpClient_) CreateFtpClient();
    UploadToUnit(entry);
    return;
  }
  std::string text;
  try {
    text = ReadTextFile(file);
  } catch (const platform::Error& error) {
    LogFailure(error.Message());
    return;
  }
  RunCommandFile(text);
}

void TFtpDownload::UploadToUnit(const std::string& address) {
  platform::FtpClient& client = *ftpClient_;
  bool opened = false;
  try {
    SetTarget(address);
    LogLine("CONNECT " + address);
    client.Connect();
    opened = true;
    LogLine("STOR \\bin\\zip.cof");
    client.Upload("bin\\zip.cof", "\\bin\\zip.cof");
    LogLine("STOR disk.zip");
    client.Upload("disk.zip", "disk.zip");
  } catch (const platform::Error& error) {
    output_.ShowError(error.Message());
    LogFailure(error.Message());
  }
  if (!opened) {
    ftpClient_.reset();
    return;
  }
  LogLine("QUIT");
  try {
    client.Disconnect();
  } catch (const platform::Error& error) {
    LogFailure(error.Message());
  }
}

bool TFtpDownload::CarryOut(const CommandFileLine& words) {
  platform::FtpClient& client = *ftpClient_;
  if (words.Command == "USER") {
    LogLine("USER " + words.Argument1);
    client.UserID = words.Argument1;
  } else if (words.Command == "PASS") {
    LogLine("PASS ********");
    client.Password = words.Argument1;
  } else if (words.Command == "CONNECT") {
    if (Connected) {
      LogLine("QUIT");
      Connected = false;
      client.Disconnect();
    }
    LogLine("CONNECT " + words.Argument1);
    SetTarget(words.Argument1);
    client.Connect();
    Connected = true;
  } else if (!Connected) {
    return false;
  } else if (words.Command == "CD") {
    LogLine("CD " + words.Argument1);
    client.ChangeDir(words.Argument1);
  } else if (words.Command == "STOR") {
    LogLine("STOR " + words.Argument1 + " " + words.Argument2);
    client.Upload(words.Argument1, words.Argument2);
  } else if (words.Command == "XRST") {
    LogLine("XRST " + words.Argument1);
    client.DoCommand("XRST " + words.Argument1);
  } else if (words.Command == "QUIT") {
    LogLine("QUIT");
    Connected = false;
    client.Disconnect();
  } else {
    return false;
  }
  return true;
}

void TFtpDownload::RunCommandFile(const std::string& text, AfterFailure afterFailure) {
  Connected = false;
  for (const std::string& line : SplitTextLines(text)) {
    if (!ftpClient_) CreateFtpClient();
    try {
      if (!CarryOut(SplitCommandFileLine(line))) LogLine("<<< " + line + " >>>");
    } catch (const platform::Error& error) {
      LogFailure(error.Message());
      if (!Connected) ftpClient_.reset();
      if (afterFailure == AfterFailure::Stop) break;
    }
  }
  if (Connected) {
    Connected = false;
    LogLine("AUTO QUIT");
    try {
      ftpClient_->Disconnect();
    } catch (const platform::Error& error) {
      LogFailure(error.Message());
    }
  }
}

}  // namespace kiln
