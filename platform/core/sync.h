#pragma once
// Locking primitives shared between the GUI thread and worker threads.
#include <condition_variable>
#include <mutex>
#include <shared_mutex>

namespace platform {

// Many readers or one writer.
class ReadWriteLock {
 public:
  void BeginRead() { mutex_.lock_shared(); }
  void EndRead() { mutex_.unlock_shared(); }
  void BeginWrite() { mutex_.lock(); }
  void EndWrite() { mutex_.unlock(); }

 private:
  std::shared_mutex mutex_;
};

// An event that releases one waiter and then resets itself; not signalled when created.
class AutoResetEvent {
 public:
  enum class WaitResult { Signalled, TimedOut };

  void Set() {
    {
      std::lock_guard lock(mutex_);
      signalled_ = true;
    }
    condition_.notify_one();
  }

  WaitResult Wait(int timeoutMs) {
    std::unique_lock lock(mutex_);
    if (!condition_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return signalled_; }))
      return WaitResult::TimedOut;
    signalled_ = false;
    return WaitResult::Signalled;
  }

 private:
  std::mutex mutex_;
  std::condition_variable condition_;
  bool signalled_ = false;
};

}  // namespace platform
