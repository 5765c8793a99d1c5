#pragma once
// One FTP control connection of the unit, from greeting to QUIT.
#include <memory>
#include <optional>
#include <string>

#include "platform/net/blocking_socket.h"
#include "tools/unitsim/ftp_path.h"
#include "tools/unitsim/request_log.h"
#include "tools/unitsim/stop_signal.h"
#include "tools/unitsim/unit_config.h"

namespace unitsim {

class FtpSession {
 public:
  FtpSession(platform::BlockingSocket& control, const UnitConfig& config, RequestLog& log,
             StopSignal& stop);
  void Run();

 private:
  std::optional<std::string> ReadLine();
  void Reply(int code, const std::string& text);
  // Handles one command; false ends the session.
  bool Handle(const std::string& verb, const std::string& argument);
  void HandlePort(const std::string& argument);
  void HandlePassive();
  void HandleStore(const std::string& argument);
  void HandleList(const std::string& verb);
  void HandleChangeDirectory(const std::string& argument);
  // Opens the data connection announced by PORT or PASV, after the 150 reply.
  std::unique_ptr<platform::BlockingSocket> OpenData();

  platform::BlockingSocket& control_;
  const UnitConfig& config_;
  RequestLog& log_;
  StopSignal& stop_;
  std::string pending_;  // bytes received after the last full line
  std::optional<std::string> user_;
  bool loggedIn_ = false;
  UnitPath directory_;
  std::optional<std::pair<std::string, std::uint16_t>> activeTarget_;
  std::unique_ptr<platform::TcpListener> passive_;
};

}  // namespace unitsim
