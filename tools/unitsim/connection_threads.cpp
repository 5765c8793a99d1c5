/*
 * Runs each body on its own thread, paired with a shared flag that the thread sets once the body
 * has returned.
 */
#include "tools/unitsim/connection_threads.h"

namespace unitsim {

void ConnectionThreads::Start(std::function<void()> body) {
  std::lock_guard lock(mutex_);
  for (auto worker = workers_.begin(); worker != workers_.end();) {
    // A set flag means the body is over, so this join under the lock hardly waits.
    if (*worker->Done) {
      worker->Thread.join();
      worker = workers_.erase(worker);
    } else {
      ++worker;
    }
  }
  auto done = std::make_shared<std::atomic<bool>>(false);
  workers_.push_back({std::thread([body = std::move(body), done] {
                        body();
                        *done = true;
                      }),
                      done});
}

void ConnectionThreads::JoinAll() {
  std::list<Worker> workers;
  {
    // Joining happens after the lock is released, so long-running bodies do not hold up a
    // concurrent Start.
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (Worker& worker : workers) worker.Thread.join();
}

}  // namespace unitsim
