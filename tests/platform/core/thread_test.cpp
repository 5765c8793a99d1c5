/*
 * Checks worker threads and the queue through which they have calls run on the GUI thread. The
 * test body plays the GUI thread: it starts a worker whose body is a lambda, waits for the wake
 * hook to report a queued call, and then runs the queue with RunSynchronisedCalls or lets WaitFor
 * do it. A worker stays blocked in its call until that has happened. Locals that a body captures
 * are declared before the thread, so the thread's destructor ends it while they still exist.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/core/application.h"
#include "platform/core/sync.h"
#include "platform/core/thread.h"
#include "tests/support/case_names.h"

namespace {

// A thread whose body is given as a function, with Synchronise reachable from the body.
class BodyThread : public platform::Thread {
 public:
  using Body = std::function<void(BodyThread&)>;
  BodyThread(Body body, bool createSuspended) : Thread(createSuspended), body_(std::move(body)) {
    // Comes last, when body_ is set, because a running thread goes into Execute and reads it.
    AfterConstruction();
  }
  // The thread has to end here and not in the base class, for by then body_ and this class's
  // Execute would be gone.
  ~BodyThread() override {
    Terminate();
    WaitFor();
  }
  void RunOnGuiThread(const std::function<void()>& method) { Synchronise(method); }
  void RunOnGuiThreadThenAwait(const std::function<void()>& method, platform::AutoResetEvent& next, int timeoutMs) {
    SynchroniseThenAwait(method, next, timeoutMs);
  }

 protected:
  void Execute() override { body_(*this); }

 private:
  Body body_;
};

class ThreadTest : public ::testing::Test {
 protected:
  // Atomic because the hook can be called on worker threads while the test reads the count.
  std::atomic<int> wakeCalls{0};
  // The hook only counts and leaves the queue alone, so each test decides when queued calls run.
  // It is declared after the counter it uses and so is destroyed before it.
  const platform::WakeMainThreadHook wake{[this] { ++wakeCalls; }};
};

TEST_F(ThreadTest, SynchronisedCallRunsOnlyWhenTheGuiThreadRunsTheQueue) {
  std::atomic<bool> ran{false}, returned{false};
  bool ranOnGuiThread = false;
  BodyThread worker(
      [&](BodyThread& self) {
        self.RunOnGuiThread([&] {
          ranOnGuiThread = platform::IsGuiThread();
          ran = true;
        });
        returned = true;
      },
      false);

  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return wakeCalls > 0; }, 5000));
  // The event loop alone must not drain the queue: that is the wake hook's owner's job.
  platform::ProcessEvents(20);
  // The condition is never true, so the loop runs for its full time and gives a call that runs too
  // early the chance to show.
  platform::ProcessEventsUntil([] { return false; }, 50);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(returned);

  // The result says whether there was a call to run: true here, and false at the end of the test
  // with the queue empty.
  EXPECT_TRUE(platform::RunSynchronisedCalls());
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ranOnGuiThread);
  worker.WaitFor();
  EXPECT_TRUE(returned);
  EXPECT_TRUE(worker.Finished());
  EXPECT_EQ(wakeCalls, 1);
  EXPECT_FALSE(platform::RunSynchronisedCalls());
}

// Both sides would wait for each other if WaitFor only blocked, so on the GUI thread it has to run
// the queued calls itself. Each of the three calls wakes the GUI thread once.
TEST_F(ThreadTest, WaitForOnTheGuiThreadServesAWorkerBlockedInSynchronise) {
  int calls = 0;
  BodyThread worker(
      [&](BodyThread& self) {
        for (int i = 0; i < 3; ++i) self.RunOnGuiThread([&] { ++calls; });
      },
      false);
  worker.WaitFor();
  EXPECT_TRUE(worker.Finished());
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(wakeCalls, 3);
}

TEST_F(ThreadTest, SynchronisedCallMayEndAnotherThreadWaitingInTheQueue) {
  // A hand-over that tears down the client waits for the other display threads, one of which
  // is queued behind it.
  std::atomic<bool> secondQueued{false};
  // Created before the thread whose body uses it. Both start suspended, so that the test can fix
  // their order in the queue.
  BodyThread second([&](BodyThread& self) { self.RunOnGuiThread([&] { secondQueued = true; }); }, true);
  bool secondEndedInside = false;
  BodyThread first(
      [&](BodyThread& self) {
        self.RunOnGuiThread([&] {
          second.WaitFor();
          secondEndedInside = second.Finished();
        });
      },
      true);
  first.Resume();
  // The first call must be in the queue before the second thread starts; the second count then
  // shows that both are waiting.
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return wakeCalls == 1; }, 5000));
  second.Resume();
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return wakeCalls == 2; }, 5000));
  // Runs the first call, which waits for the second thread. That wait has to serve the second call
  // from inside the first, or it would not end.
  EXPECT_TRUE(platform::RunSynchronisedCalls());
  EXPECT_TRUE(secondEndedInside);
  EXPECT_TRUE(secondQueued);
  first.WaitFor();
}

TEST_F(ThreadTest, SynchroniseOnTheGuiThreadRunsAtOnce) {
  // This thread is never started. The call is made from the test's own thread, which is the GUI
  // thread, so it needs neither queue nor wake-up.
  BodyThread idle([](BodyThread&) {}, true);
  bool ran = false;
  idle.RunOnGuiThread([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(wakeCalls, 0);
}

TEST_F(ThreadTest, ExceptionOfASynchronisedMethodReachesTheWorker) {
  std::string caught;
  BodyThread worker(
      [&](BodyThread& self) {
        try {
          // Thrown on the GUI thread inside WaitFor, yet it must come out of the worker's own call
          // and not out of WaitFor.
          self.RunOnGuiThread([] { throw std::runtime_error("pane gone"); });
        } catch (const std::runtime_error& error) {
          caught = error.what();
        }
      },
      false);
  worker.WaitFor();
  EXPECT_EQ(caught, "pane gone");
}

// The worker returns once its method has run on the GUI thread and the event has come, in either
// order, and its own wait for the event that follows returns at once.
struct AwaitOrder {
  const char* name;
  bool eventFirst;
};

class SynchroniseThenAwait : public ThreadTest, public ::testing::WithParamInterface<AwaitOrder> {};

TEST_P(SynchroniseThenAwait, ReturnsOnceTheMethodHasRunAndTheEventHasCome) {
  platform::AutoResetEvent next;
  std::atomic<bool> returned{false}, ranOnGuiThread{false};
  // Needs no atomic: the worker writes it, and the test reads it after WaitFor.
  platform::AutoResetEvent::WaitResult waitAfter{};
  BodyThread worker(
      [&](BodyThread& self) {
        self.RunOnGuiThreadThenAwait([&] { ranOnGuiThread = platform::IsGuiThread(); }, next, 10000);
        returned = true;
        // An automatic reset event is used up by a successful wait. That this poll still finds it
        // signalled shows that the call before left the event set for its caller.
        waitAfter = next.Wait(0);
      },
      false);
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return wakeCalls > 0; }, 5000));
  if (GetParam().eventFirst) {
    next.Set();
    // Lets some time pass so that a worker returning after only one of the two conditions would be
    // noticed.
    platform::ProcessEventsUntil([] { return false; }, 50);
    EXPECT_FALSE(returned) << "the method has not run";
    EXPECT_TRUE(platform::RunSynchronisedCalls());
  } else {
    EXPECT_TRUE(platform::RunSynchronisedCalls());
    platform::ProcessEventsUntil([] { return false; }, 50);
    EXPECT_FALSE(returned) << "no event yet";
    next.Set();
  }
  worker.WaitFor();
  EXPECT_TRUE(returned);
  EXPECT_TRUE(ranOnGuiThread);
  EXPECT_EQ(waitAfter, platform::AutoResetEvent::WaitResult::Signalled);
}

INSTANTIATE_TEST_SUITE_P(Orders, SynchroniseThenAwait,
                         ::testing::Values(AwaitOrder{"event first", true}, AwaitOrder{"method first", false}),
                         test_support::NamedBy(&AwaitOrder::name));

TEST_F(ThreadTest, SynchroniseThenAwaitWithoutTheEventReturnsAfterTheTimeout) {
  platform::AutoResetEvent next;
  std::atomic<bool> returned{false};
  platform::AutoResetEvent::WaitResult waitAfter{};
  BodyThread worker(
      [&](BodyThread& self) {
        // Nothing sets the event, so the call can return only by its timeout of 100 ms, and the
        // poll afterwards finds no signal.
        self.RunOnGuiThreadThenAwait([] {}, next, 100);
        returned = true;
        waitAfter = next.Wait(0);
      },
      false);
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return wakeCalls > 0; }, 5000));
  EXPECT_TRUE(platform::RunSynchronisedCalls());
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return bool(returned); }, 5000));
  worker.WaitFor();
  EXPECT_EQ(waitAfter, platform::AutoResetEvent::WaitResult::TimedOut);
}

TEST_F(ThreadTest, TerminateIsNoticedByTheBody) {
  std::atomic<bool> looping{false};
  BodyThread worker(
      [&](BodyThread& self) {
        while (!self.Terminated()) looping = true;
      },
      false);
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return bool(looping); }, 5000));
  EXPECT_FALSE(worker.Finished());
  // The body ends because it asks Terminated() in its loop. WaitFor then makes sure that it has
  // left.
  worker.Terminate();
  EXPECT_TRUE(worker.Terminated());
  worker.WaitFor();
  EXPECT_TRUE(worker.Finished());
}

TEST_F(ThreadTest, SuspendedThreadRunsOnlyAfterResume) {
  std::atomic<bool> ran{false};
  BodyThread worker([&](BodyThread&) { ran = true; }, true);
  EXPECT_TRUE(worker.Suspended());
  worker.WaitFor();  // never started: returns at once
  platform::ProcessEvents(20);
  EXPECT_FALSE(ran);
  // WaitFor came back without the thread having run, so its return alone does not mean that the
  // thread is finished.
  EXPECT_FALSE(worker.Finished());

  worker.Resume();
  EXPECT_FALSE(worker.Suspended());
  worker.WaitFor();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(worker.Finished());
}

TEST_F(ThreadTest, ThreadsEndedInTurnWhileAllWaitInSynchronise) {
  // The stream client ends its display threads one after the other on the GUI thread while
  // any of them may be blocked in a hand-over.
  std::atomic<int> handedOver{0};
  std::vector<std::unique_ptr<BodyThread>> workers;
  for (int i = 0; i < 4; ++i)
    workers.push_back(std::make_unique<BodyThread>(
        [&](BodyThread& self) {
          while (!self.Terminated()) self.RunOnGuiThread([&] { ++handedOver; });
        },
        false));
  // Nobody runs the queue during this wait, so a worker cannot get past its first call. Four
  // wake-ups therefore mean that all four are blocked.
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return wakeCalls >= 4; }, 5000));
  for (auto& worker : workers) {
    // Terminate has to come first, or the worker would queue one call after another. While WaitFor
    // serves the queue, the other workers' calls may run too and those workers go round again.
    worker->Terminate();
    worker->WaitFor();
    EXPECT_TRUE(worker->Finished());
  }
  // Every worker had a call queued that must run before it can end, hence at least four; further
  // rounds can add more.
  EXPECT_GE(handedOver, 4);
}

}  // namespace
