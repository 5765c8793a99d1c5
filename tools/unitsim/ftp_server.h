#pragma once
// The unit's FTP server: RFC 959 control connections, one thread each, with login, directory
// changes, active (PORT, back to the client's own address only) and passive (PASV) data
// connections, STOR into the FTP root, LIST/NLST, and the unit's "XRST" command.
#include <cstdint>

#include "tools/unitsim/request_log.h"
#include "tools/unitsim/tcp_server.h"
#include "tools/unitsim/unit_config.h"

namespace unitsim {

class FtpServer {
 public:
  FtpServer(const UnitConfig& config, RequestLog& log);
  ~FtpServer();
  FtpServer(const FtpServer&) = delete;
  FtpServer& operator=(const FtpServer&) = delete;

  void Start();  // throws platform::Error when it cannot listen
  void Stop();
  std::uint16_t Port() const { return server_.Port(); }

 private:
  const UnitConfig& config_;
  RequestLog& log_;
  TcpServer server_;
};

}  // namespace unitsim
