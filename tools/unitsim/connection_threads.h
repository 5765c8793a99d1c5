#pragma once
// The threads of a server, one per connection: started on accept, reaped when they end, all
// joined when the server stops.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace unitsim {

class ConnectionThreads {
 public:
  ~ConnectionThreads() { JoinAll(); }
  void Start(std::function<void()> body);
  void JoinAll();

 private:
  struct Worker {
    std::thread Thread;
    std::shared_ptr<std::atomic<bool>> Done;
  };
  std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace unitsim
