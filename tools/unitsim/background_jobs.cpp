#include "tools/unitsim/background_jobs.h"

namespace unitsim {

BackgroundJobs::BackgroundJobs() : worker_([this](std::stop_token stop) { Run(stop); }) {}

void BackgroundJobs::Add(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  added_.notify_one();
}

void BackgroundJobs::Run(std::stop_token stop) {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      if (!added_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace unitsim
