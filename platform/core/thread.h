#pragma once
// A worker thread in the style the display threads need, plus the queue of synchronised calls
// that lets a worker run a method on the GUI thread and wait for it.
//
// The queue is run only by RunSynchronisedCalls() (and by WaitFor on the GUI thread): no event
// loop drains it on its own. Synchronise() therefore calls the wake-main-thread hook so that
// whoever owns the GUI thread (the viewer control posts itself a message) can run the queue.
#include <functional>
#include <memory>

#include "platform/core/sync.h"

namespace platform {

class Thread {
 public:
  virtual ~Thread();  // the thread must have ended (Terminate + WaitFor) before deletion
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Asks the body to end; Execute() polls Terminated().
  void Terminate();
  bool Terminated() const;

  // Blocks until Execute() has returned. On the GUI thread it keeps running synchronised calls
  // while it waits, so a worker blocked in Synchronise() can finish. Returns at once if the
  // thread never started.
  void WaitFor();
  bool Finished() const;

  // A thread created suspended starts (or a suspended one continues) at Resume().
  void Resume();
  bool Suspended() const;

 protected:
  explicit Thread(bool createSuspended);
  // Derived constructors call this as their last statement: it starts the body unless the
  // thread was created suspended, so Execute() never sees a half-built object.
  void AfterConstruction();
  virtual void Execute() = 0;

  // Queues method for the GUI thread, calls the wake-main-thread hook and blocks until the
  // method has run. On the GUI thread itself it runs the method at once.
  void Synchronise(const std::function<void()>& method);
  // As Synchronise, for a worker whose next step is to wait for `next`: it then also waits for
  // that event (at most timeoutMs) and leaves it set for that wait, which returns at once. The
  // worker sleeps once, not twice: the method's end, which usually comes first, does not wake it.
  void SynchroniseThenAwait(const std::function<void()>& method, AutoResetEvent& next, int timeoutMs);

 private:
  void Start();  // creates the OS thread; the caller holds the start lock
  void Run();    // the OS thread's body: Execute(), then the finished signal
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Runs every queued synchronised call on the calling (GUI) thread; returns true if any ran.
bool RunSynchronisedCalls();

// Registers the hook called (on the worker thread) each time a call is queued, for the
// registration's lifetime. With several registered (several controls in one host) the newest
// one is called; destroying a registration removes only its own hook, so the others go on.
class WakeMainThreadHook {
 public:
  explicit WakeMainThreadHook(std::function<void()> hook);
  ~WakeMainThreadHook();
  WakeMainThreadHook(const WakeMainThreadHook&) = delete;
  WakeMainThreadHook& operator=(const WakeMainThreadHook&) = delete;
};

}  // namespace platform
