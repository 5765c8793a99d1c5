#include "tools/unitsim/tcp_server.h"

#include <chrono>

#include "platform/core/error.h"

namespace unitsim {

namespace {
// The acceptor waits this long at most when the wake-up connection of Stop could not be made.
constexpr int kAcceptBackstopMs = 2000;
// Pause after a failed accept (out of descriptors, say): the connection stays queued.
constexpr auto kAcceptRetryPause = std::chrono::milliseconds(200);
constexpr int kWakeConnectMs = 1000;

// Where a connection to a listener on address arrives: the wildcard is reached on loopback.
std::string ReachableAddress(const std::string& address) {
  return address == "0.0.0.0" ? "127.0.0.1" : address;
}
}  // namespace

void TcpServer::Start(const std::string& address, std::uint16_t port, Handler handler) {
  handler_ = std::move(handler);
  stop_.Reset();
  listener_.Listen(address, port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

void TcpServer::Stop() {
  stop_.Stop();
  if (acceptor_.joinable()) {
    WakeAcceptor();
    acceptor_.join();
  }
  JoinWorkers();
  listener_.Close();
}

void TcpServer::WakeAcceptor() {
  // A connection of our own ends the acceptor's wait at once; it then sees the stop signal.
  try {
    platform::BlockingSocket wake;
    wake.Connect(ReachableAddress(listener_.Address()), listener_.Port(), kWakeConnectMs);
  } catch (const platform::Error&) {
    // The acceptor then ends at its backstop.
  }
}

void TcpServer::AcceptLoop() {
  while (!stop_.Stopped()) {
    std::shared_ptr<platform::BlockingSocket> connection;
    try {
      connection = listener_.Accept(kAcceptBackstopMs);
    } catch (const platform::Error&) {
      stop_.WaitUntil(std::chrono::steady_clock::now() + kAcceptRetryPause);
      continue;
    }
    if (connection && !stop_.Stopped()) StartWorker(std::move(connection));
  }
}

void TcpServer::StartWorker(std::shared_ptr<platform::BlockingSocket> connection) {
  std::lock_guard lock(mutex_);
  for (auto worker = workers_.begin(); worker != workers_.end();) {
    if (*worker->Done) {
      worker->Thread.join();
      worker = workers_.erase(worker);
    } else {
      ++worker;
    }
  }
  auto done = std::make_shared<std::atomic<bool>>(false);
  workers_.push_back({std::thread([this, connection = std::move(connection), done] {
                        handler_(*connection);
                        *done = true;
                      }),
                      done});
}

void TcpServer::JoinWorkers() {
  std::list<Worker> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (Worker& worker : workers) worker.Thread.join();
}

}  // namespace unitsim
