#include "tools/unitsim/simulated_unit.h"

#include "tools/unitsim/ftp_server.h"
#include "tools/unitsim/request_log.h"
#include "tools/unitsim/web_server.h"

namespace unitsim {

SimulatedUnit::SimulatedUnit(UnitConfig config) : config_(std::move(config)) {}

SimulatedUnit::~SimulatedUnit() { Stop(); }

void SimulatedUnit::Start() {
  Stop();
  log_ = std::make_unique<RequestLog>(config_.LogPath);
  web_ = std::make_unique<WebServer>(config_, *log_);
  ftp_ = std::make_unique<FtpServer>(config_, *log_);
  web_->Start();
  ftp_->Start();
}

void SimulatedUnit::Stop() {
  web_.reset();
  ftp_.reset();
  log_.reset();
}

std::uint16_t SimulatedUnit::HttpPort() const { return web_ ? web_->Port() : 0; }
std::uint16_t SimulatedUnit::FtpPort() const { return ftp_ ? ftp_->Port() : 0; }

}  // namespace unitsim
