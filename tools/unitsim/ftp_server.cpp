#include "tools/unitsim/ftp_server.h"

#include <memory>

#include "platform/error.h"
#include "tools/unitsim/ftp_session.h"

namespace unitsim {

namespace {
constexpr int kAcceptPollMs = 200;
}

FtpServer::FtpServer(const UnitConfig& config, RequestLog& log) : config_(config), log_(log) {}

FtpServer::~FtpServer() { Stop(); }

void FtpServer::Start() {
  stop_.Reset();
  listener_.Listen(config_.BindAddress, config_.FtpPort);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

void FtpServer::Stop() {
  stop_.Stop();
  if (acceptor_.joinable()) acceptor_.join();
  connections_.JoinAll();
  listener_.Close();
}

void FtpServer::AcceptLoop() {
  while (!stop_.Stopped()) {
    std::shared_ptr<platform::BlockingSocket> socket;
    try {
      socket = listener_.Accept(kAcceptPollMs);
    } catch (const platform::Error&) {
      continue;
    }
    if (socket)
      connections_.Start([this, socket] { FtpSession(*socket, config_, log_, stop_).Run(); });
  }
}

}  // namespace unitsim
