#pragma once
// A loopback relay in front of the simulated unit that holds back the unit's reply to chosen
// requests until the test releases it, so a test decides when a channel meets its answer.
// One thread per connection (the unit's own TCP server); every wait is bounded.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/core/error.h"
#include "platform/net/blocking_socket.h"
#include "tools/unitsim/tcp_server.h"

namespace live_view {

class HeldReplyRelay {
 public:
  // held: given a request's head, whether its reply waits for Release.
  HeldReplyRelay(std::uint16_t unitPort, std::function<bool(const std::string&)> held)
      : unitPort_(unitPort), held_(std::move(held)) {
    server_.Start("127.0.0.1", 0, [this](platform::BlockingSocket& client) { Relay(client); });
  }
  ~HeldReplyRelay() { server_.Stop(); }

  std::uint16_t Port() const { return server_.Port(); }
  void Release() { released_ = true; }
  int Holding() const { return holding_; }

 private:
  static constexpr int kPollMs = 5;
  static constexpr int kConnectMs = 2000;

  void Relay(platform::BlockingSocket& client) {
    try {
      platform::BlockingSocket unit;
      unit.Connect("127.0.0.1", unitPort_, kConnectMs);
      std::string head;
      char buffer[16384];
      bool holding = false;
      while (!server_.Stopping().Stopped()) {
        const long fromClient = client.Receive(buffer, sizeof buffer, kPollMs);
        if (fromClient == 0) return;
        if (fromClient > 0) {
          unit.SendAll(buffer, std::size_t(fromClient), kConnectMs);
          if (head.find("\r\n\r\n") == std::string::npos) {
            head.append(buffer, std::size_t(fromClient));
            if (head.find("\r\n\r\n") != std::string::npos && held_(head)) {
              holding = true;
              ++holding_;
            }
          }
        }
        if (holding && !released_) continue;
        const long fromUnit = unit.Receive(buffer, sizeof buffer, kPollMs);
        if (fromUnit == 0) return;
        if (fromUnit > 0) client.SendAll(buffer, std::size_t(fromUnit), kConnectMs);
      }
    } catch (const platform::Error&) {
    }
  }

  std::uint16_t unitPort_;
  std::function<bool(const std::string&)> held_;
  std::atomic<bool> released_{false};
  std::atomic<int> holding_{0};
  unitsim::TcpServer server_;
};

}  // namespace live_view
