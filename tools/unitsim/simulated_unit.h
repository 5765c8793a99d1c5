#pragma once
// A stand-in for the recorder: its web server and its FTP server on one address, started and
// stopped together. Tests run it in-process on ports picked by the system.
#include <cstdint>
#include <memory>

#include "tools/unitsim/unit_config.h"

namespace unitsim {

class RequestLog;
class WebServer;
class FtpServer;

class SimulatedUnit {
 public:
  explicit SimulatedUnit(UnitConfig config);
  ~SimulatedUnit();
  SimulatedUnit(const SimulatedUnit&) = delete;
  SimulatedUnit& operator=(const SimulatedUnit&) = delete;

  // Throws platform::Error (cannot listen) or std::runtime_error (cannot open the log).
  void Start();
  void Stop();
  std::uint16_t HttpPort() const;
  std::uint16_t FtpPort() const;

 private:
  const UnitConfig config_;
  std::unique_ptr<RequestLog> log_;
  std::unique_ptr<WebServer> web_;
  std::unique_ptr<FtpServer> ftp_;
};

}  // namespace unitsim
