#include "tools/unitsim/tcp_server.h"

#include <chrono>

#include "platform/error.h"

namespace unitsim {

namespace {
constexpr int kAcceptPollMs = 200;
}

void TcpServer::Start(const std::string& address, std::uint16_t port, Handler handler) {
  handler_ = std::move(handler);
  stop_.Reset();
  listener_.Listen(address, port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

void TcpServer::Stop() {
  stop_.Stop();
  if (acceptor_.joinable()) acceptor_.join();
  JoinWorkers();
  listener_.Close();
}

void TcpServer::AcceptLoop() {
  while (!stop_.Stopped()) {
    std::shared_ptr<platform::BlockingSocket> connection;
    try {
      connection = listener_.Accept(kAcceptPollMs);
    } catch (const platform::Error&) {
      // Out of descriptors, say: the connection stays queued, so pause instead of spinning.
      stop_.WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(kAcceptPollMs));
      continue;
    }
    if (connection) StartWorker(std::move(connection));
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
