#pragma once
// A listening socket with one thread per accepted connection: connections are served by the
// handler given to Start, finished threads are reaped as new ones start, and Stop ends every
// wait through the stop signal (the acceptor's through a connection of its own) and joins all
// threads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/blocking_socket.h"
#include "tools/unitsim/stop_signal.h"

namespace unitsim {

class TcpServer {
 public:
  using Handler = std::function<void(platform::BlockingSocket& connection)>;

  TcpServer() = default;
  ~TcpServer() { Stop(); }
  TcpServer(const TcpServer&) = delete;
  TcpServer& operator=(const TcpServer&) = delete;

  // Listens (port 0: a free port) and accepts until Stop. Throws platform::Error when it
  // cannot listen.
  void Start(const std::string& address, std::uint16_t port, Handler handler);
  void Stop();
  std::uint16_t Port() const { return listener_.Port(); }
  // Set while stopping; connection handlers wait on it instead of sleeping.
  StopSignal& Stopping() { return stop_; }

 private:
  struct Worker {
    std::thread Thread;
    std::shared_ptr<std::atomic<bool>> Done;
  };
  void AcceptLoop();
  void WakeAcceptor();
  void StartWorker(std::shared_ptr<platform::BlockingSocket> connection);
  void JoinWorkers();

  Handler handler_;
  platform::TcpListener listener_;
  StopSignal stop_;
  std::thread acceptor_;
  std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace unitsim
