#pragma once
// An FTP client (RFC 959) for logging in to one server, changing directory, sending raw
// commands and uploading files in active mode (PORT, then STOR). Every wait is bounded by
// TimeOut and runs in short slices that keep handling window events, so a window stays
// responsive while the client waits. Failures throw platform::Error: on a 4xx/5xx answer, or a
// transfer ended by anything but a 2xx, its message is the server's reply line. Arguments
// holding CR or LF are refused before anything is sent, and the password never appears in a
// trace line or an error text.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace platform {

// A local file name as the units' home platform writes it, with '\\' separating folders as
// '/' does, in the form this platform opens.
std::string LocalFileName(const std::string& name);

class FtpClient : public Component {
 public:
  explicit FtpClient(Component* owner = nullptr);
  ~FtpClient() override;

  std::string Host;  // dotted IPv4 address or host name
  std::uint16_t Port = 21;
  int TimeOut = 5000;  // milliseconds, for each wait
  std::string UserID;
  std::string Password;

  // Opens the control connection and logs in with UserID and Password.
  void Connect();
  // Sends QUIT and closes the connection; does nothing when none is open.
  void Disconnect();
  bool Connected() const;
  // CWD directory.
  void ChangeDir(const std::string& directory);
  // Sends the line as it stands and checks the reply.
  void DoCommand(const std::string& line);
  // Stores the local file under remoteName; an empty remoteName stores it under the local
  // name without its directory. '\\' separates directories in localFile as '/' does.
  void Upload(const std::string& localFile, const std::string& remoteName = "");
  // The most recent reply line received from the server.
  std::string LastReply() const;

  // Logged in.
  std::function<void()> OnConnect;
  // The server refused the login (Connect then throws).
  std::function<void()> OnConnectionFailed;
  // Logged out by Disconnect.
  std::function<void()> OnDisconnect;
  // A preliminary or intermediate reply arrived (greeting, 331, PORT accepted, 150).
  std::function<void()> OnStatus;
  // A command completed with a 1xx-3xx reply, or a transfer with a 2xx.
  std::function<void()> OnSuccess;
  // A command was refused with a 4xx/5xx reply, or a transfer ended with anything but a 2xx
  // (the operation then throws the reply).
  std::function<void()> OnFailure;
  // The connection failed, dropped or timed out (the operation then throws the same text).
  std::function<void(const std::string& message)> OnError;
  // After each block of an upload: bytes sent so far and the file's size.
  std::function<void(std::int64_t bytesSent, std::int64_t bytesTotal)> OnPacketSent;
  // The data transfer of an upload has ended (completed or not).
  std::function<void()> OnTransactionStop;

 private:
  struct Session;  // the open control connection and what the transfers need of it
  friend struct Session;
  std::unique_ptr<Session> session_;
  std::string lastReply_;

  Session& RequireSession();
};

}  // namespace platform
