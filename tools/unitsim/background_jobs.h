#pragma once
// One worker thread that runs jobs in the order they were added, so that slow work (encoding a
// picture for a new second) stays off the threads that keep time. Ending it drops the jobs not
// yet begun and waits for the one running.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace unitsim {

class BackgroundJobs {
 public:
  BackgroundJobs();
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;

  void Add(std::function<void()> job);

 private:
  void Run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any added_;
  std::deque<std::function<void()>> jobs_;
  std::jthread worker_;  // last: stopped and joined before the queue goes
};

}  // namespace unitsim
