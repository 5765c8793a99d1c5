/*
 * Runs one FtpSession per accepted connection, on the configured address and port, and hands each
 * the server's stop signal.
 */
#include "tools/unitsim/ftp_server.h"

#include "tools/unitsim/ftp_session.h"

namespace unitsim {

FtpServer::FtpServer(const UnitConfig& config, RequestLog& log) : config_(config), log_(log) {}

FtpServer::~FtpServer() { Stop(); }

void FtpServer::Start() {
  server_.Start(config_.BindAddress, config_.FtpPort, [this](platform::BlockingSocket& connection) {
    FtpSession(connection, config_, log_, server_.Stopping()).Run();
  });
}

void FtpServer::Stop() { server_.Stop(); }

}  // namespace unitsim
