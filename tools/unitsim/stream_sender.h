#pragma once
// Sends a web stream's bytes on its connection, shaped by the fault options: pieces of a
// fixed size, sends that end between a marker's FF and its code byte, a byte rate.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/net/blocking_socket.h"
#include "tools/unitsim/stop_signal.h"
#include "tools/unitsim/unit_config.h"

namespace unitsim {

// Where each send ends (exclusive offsets, ascending, the last one size): every chunkBytes
// bytes when chunkBytes > 0, and after every FF that begins a marker other than a restart
// marker when splitMarkers.
std::vector<std::size_t> SendPieceEnds(const std::uint8_t* data, std::size_t size,
                                       std::size_t chunkBytes, bool splitMarkers);

class StreamSender {
 public:
  // A client that reads nothing for this long is given up.
  static constexpr int kSendTimeoutMs = 5000;

  StreamSender(platform::BlockingSocket& socket, const UnitConfig& config, StopSignal& stop);
  // False when the connection failed or the unit is stopping.
  bool Send(const std::uint8_t* data, std::size_t size);
  bool Send(const std::string& text) {
    return Send(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }

 private:
  platform::BlockingSocket& socket_;
  const UnitConfig& config_;
  StopSignal& stop_;
  std::chrono::steady_clock::time_point rateStart_;
  double bytesSent_ = 0;
};

}  // namespace unitsim
