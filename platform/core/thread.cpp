#include "platform/core/thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/debug_output.h"

namespace platform {

namespace {

// One method a worker waits on; it lives on the worker's stack until done.
struct SynchronisedCall {
  const std::function<void()>* method = nullptr;
  std::exception_ptr error;
  bool done = false;
};

// The process-wide queue of synchronised calls. changed is signalled when a call is queued
// or a thread finishes, which is what a GUI thread in WaitFor waits for.
struct CallQueue {
  std::mutex mutex;
  std::condition_variable changed;
  std::condition_variable callDone;
  std::deque<SynchronisedCall*> calls;
};

CallQueue& Queue() {
  static CallQueue queue;
  return queue;
}

// The registered hooks, newest last; the newest one wakes the GUI thread.
struct WakeHooks {
  std::mutex mutex;
  std::vector<std::pair<const WakeMainThreadHook*, std::function<void()>>> hooks;
};

WakeHooks& Hooks() {
  static WakeHooks hooks;
  return hooks;
}

// Queues call, which runs method, and wakes the GUI thread to run it.
void Enqueue(SynchronisedCall& call, const std::function<void()>& method) {
  CallQueue& queue = Queue();
  call.method = &method;
  {
    std::lock_guard lock(queue.mutex);
    queue.calls.push_back(&call);
  }
  queue.changed.notify_all();
  // Called under the hooks' lock, so once a registration has been destroyed its hook (and the
  // window it posts to) is never called again.
  WakeHooks& wake = Hooks();
  std::lock_guard lock(wake.mutex);
  if (!wake.hooks.empty()) wake.hooks.back().second();
}

// Blocks until the GUI thread has run call; returns what the method threw.
std::exception_ptr AwaitDone(SynchronisedCall& call) {
  CallQueue& queue = Queue();
  std::unique_lock lock(queue.mutex);
  queue.callDone.wait(lock, [&] { return call.done; });
  return call.error;
}

// A GUI thread waiting in WaitFor also wakes up this often, in case a call was queued by a
// path that did not notify.
constexpr auto kGuiWaitSlice = std::chrono::milliseconds(20);

}  // namespace

struct Thread::Impl {
  std::mutex mutex;  // guards thread, constructed and suspended
  std::thread thread;
  bool constructed = false;
  bool suspended = false;
  std::atomic<bool> started{false};
  std::atomic<bool> terminated{false};
  bool finished = false;  // guarded by the queue's mutex so WaitFor cannot miss the change

  bool IsOwnThread();
};

Thread::Thread(bool createSuspended) : impl_(std::make_unique<Impl>()) {
  impl_->suspended = createSuspended;
}

Thread::~Thread() {
  if (!impl_->started) return;
  // Still running: a derived destructor has already run, so end the body as soon as possible
  // rather than aborting the process.
  Terminate();
  WaitFor();
}

void Thread::Terminate() { impl_->terminated = true; }

bool Thread::Terminated() const { return impl_->terminated; }

bool Thread::Impl::IsOwnThread() {
  std::lock_guard lock(mutex);  // the thread object is assigned under this lock
  return thread.get_id() == std::this_thread::get_id();
}

void Thread::WaitFor() {
  if (!impl_->started || impl_->IsOwnThread()) return;  // a body cannot wait for its own end
  CallQueue& queue = Queue();
  if (IsGuiThread()) {
    // A worker blocked in Synchronise needs this thread to run its call before it can end.
    for (;;) {
      RunSynchronisedCalls();
      std::unique_lock lock(queue.mutex);
      if (impl_->finished) break;
      queue.changed.wait_for(lock, kGuiWaitSlice, [&] { return impl_->finished || !queue.calls.empty(); });
      if (impl_->finished) break;
    }
  } else {
    std::unique_lock lock(queue.mutex);
    queue.changed.wait(lock, [&] { return impl_->finished; });
  }
  // Joined outside the lock: the body may still call Suspended() on its way out.
  std::thread ended;
  {
    std::lock_guard lock(impl_->mutex);
    ended = std::move(impl_->thread);
  }
  if (ended.joinable()) ended.join();
}

bool Thread::Finished() const {
  std::lock_guard lock(Queue().mutex);
  return impl_->finished;
}

void Thread::Resume() {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->suspended) return;
  impl_->suspended = false;
  if (impl_->constructed && !impl_->started) Start();
}

bool Thread::Suspended() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->suspended;
}

void Thread::AfterConstruction() {
  std::lock_guard lock(impl_->mutex);
  impl_->constructed = true;
  if (!impl_->suspended && !impl_->started) Start();
}

// Marked started only once the OS thread exists: a thread that could not be created (which
// throws) is never waited for.
void Thread::Start() {
  impl_->thread = std::thread([this] { Run(); });
  impl_->started = true;
}

void Thread::Run() {
  try {
    Execute();
  } catch (const std::exception& error) {
    DebugOutput(std::string("platform::Thread::Execute exception: ") + error.what());
  } catch (...) {
    DebugOutput("platform::Thread::Execute exception");
  }
  CallQueue& queue = Queue();
  {
    std::lock_guard lock(queue.mutex);
    impl_->finished = true;
  }
  queue.changed.notify_all();
}

void Thread::Synchronise(const std::function<void()>& method) {
  if (IsGuiThread()) {
    method();
    return;
  }
  SynchronisedCall call;
  Enqueue(call, method);
  if (const std::exception_ptr error = AwaitDone(call)) std::rethrow_exception(error);
}

void Thread::SynchroniseThenAwait(const std::function<void()>& method, AutoResetEvent& next, int timeoutMs) {
  if (IsGuiThread()) {
    method();
    return;
  }
  SynchronisedCall call;
  Enqueue(call, method);
  const bool signalled = next.Wait(timeoutMs) == AutoResetEvent::WaitResult::Signalled;
  // The event may come before the method has run (the next picture handed over first).
  const std::exception_ptr error = AwaitDone(call);
  if (signalled) next.Set();
  if (error) std::rethrow_exception(error);
}

bool RunSynchronisedCalls() {
  CallQueue& queue = Queue();
  std::unique_lock lock(queue.mutex);
  // Calls are taken one at a time, so a call that itself waits for a thread (and so runs the
  // queue again) still finds the other threads' calls. At most as many calls run as were queued
  // on entry: workers that queue again at once cannot keep this run going for ever.
  std::size_t left = queue.calls.size();
  if (left == 0) return false;
  for (; left > 0 && !queue.calls.empty(); --left) {
    SynchronisedCall* call = queue.calls.front();
    queue.calls.pop_front();
    lock.unlock();
    std::exception_ptr error;
    try {
      (*call->method)();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    call->error = error;
    call->done = true;
    queue.callDone.notify_all();
  }
  return true;
}

WakeMainThreadHook::WakeMainThreadHook(std::function<void()> hook) {
  WakeHooks& wake = Hooks();
  std::lock_guard lock(wake.mutex);
  wake.hooks.emplace_back(this, std::move(hook));
}

WakeMainThreadHook::~WakeMainThreadHook() {
  WakeHooks& wake = Hooks();
  std::lock_guard lock(wake.mutex);
  std::erase_if(wake.hooks, [this](const auto& entry) { return entry.first == this; });
}

}  // namespace platform
