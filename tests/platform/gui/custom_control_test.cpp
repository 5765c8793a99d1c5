#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/thread.h"
#include "platform/gui/custom_control.h"

namespace platform {
namespace {

constexpr int kWaitMs = 5000;

struct Received {
  unsigned number;
  std::intptr_t wParam;
  std::intptr_t lParam;
  bool onGuiThread;
};

// Processes events until everything posted before this call has been handled.
void DrainPostedEvents() {
  bool drained = false;
  PostToGuiThread([&] { drained = true; });
  ASSERT_TRUE(ProcessEventsUntil([&] { return drained; }, kWaitMs));
}

TEST(CustomControlMessages, PostedFromWorkerReachReplacedProcedureInOrderOnGuiThread) {
  CustomControl control(nullptr, nullptr);
  std::vector<Received> received;
  control.SetWindowProc([&](Message& m) {
    received.push_back({m.Number, m.WParam, m.LParam, IsGuiThread()});
  });

  std::thread worker([handle = control.PostHandle()] {
    for (unsigned n = 1; n <= 3; ++n) EXPECT_TRUE(CustomControl::PostMessage(handle, n, n * 10, -int(n)));
  });
  worker.join();
  EXPECT_TRUE(received.empty()) << "delivery waits for the event loop";

  ASSERT_TRUE(ProcessEventsUntil([&] { return received.size() == 3; }, kWaitMs));
  for (unsigned n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const Received& r = received[n - 1];
    EXPECT_EQ(r.number, n);
    EXPECT_EQ(r.wParam, std::intptr_t(n * 10));
    EXPECT_EQ(r.lParam, -std::intptr_t(n));
    EXPECT_TRUE(r.onGuiThread);
  }
}

TEST(CustomControlMessages, EmptyProcedureGivesTheNormalOneBack) {
  CustomControl control(nullptr, nullptr);
  int replacedCalls = 0;
  control.SetWindowProc([&](Message& m) {
    ++replacedCalls;
    control.DefaultWindowProc(m);
  });
  EXPECT_TRUE(control.PostMessage(5));
  DrainPostedEvents();
  EXPECT_EQ(replacedCalls, 1);

  control.SetWindowProc({});
  EXPECT_TRUE(control.PostMessage(5));
  DrainPostedEvents();
  EXPECT_EQ(replacedCalls, 1);
}

TEST(CustomControlMessages, PostingToDestroyedWindowIsRefusedAndPendingOnesAreDropped) {
  auto control = std::make_unique<CustomControl>(nullptr, nullptr);
  int calls = 0;
  control->SetWindowProc([&](Message&) { ++calls; });
  auto handle = control->PostHandle();
  EXPECT_TRUE(control->WindowExists());
  EXPECT_TRUE(control->PostMessage(1));  // still queued when the control goes

  control.reset();
  EXPECT_FALSE(CustomControl::PostMessage(handle, 2));
  EXPECT_FALSE(CustomControl::PostMessage(nullptr, 2));
  DrainPostedEvents();
  EXPECT_EQ(calls, 0);
}

TEST(CustomControlMessages, WorkerPostingWhileControlIsDestroyedSeesRefusal) {
  auto control = std::make_unique<CustomControl>(nullptr, nullptr);
  std::atomic<int> calls{0};
  control->SetWindowProc([&](Message&) { ++calls; });
  std::atomic<bool> refused{false};
  std::thread worker([&, handle = control->PostHandle()] {
    for (int i = 0; i < 10'000'000 && !refused; ++i)
      if (!CustomControl::PostMessage(handle, 0)) refused = true;
  });
  EXPECT_TRUE(ProcessEventsUntil([&] { return calls > 0; }, kWaitMs));
  control.reset();
  worker.join();
  EXPECT_TRUE(refused);
  DrainPostedEvents();
}

// How display threads reach the GUI thread: the wake-up hook posts message 0, whose window
// procedure runs the queued synchronised calls.
class SynchronisingThread : public Thread {
 public:
  SynchronisingThread() : Thread(false) { AfterConstruction(); }
  bool ranOnGuiThread = false;

 protected:
  void Execute() override {
    Synchronise([this] { ranOnGuiThread = IsGuiThread(); });
  }
};

TEST(CustomControlMessages, MessageZeroWakeUpRunsSynchronisedCalls) {
  CustomControl control(nullptr, nullptr);
  control.SetWindowProc([&](Message& m) {
    if (m.Number == 0) {
      RunSynchronisedCalls();
    } else {
      control.DefaultWindowProc(m);
    }
  });
  const WakeMainThreadHook wake([handle = control.PostHandle()] { CustomControl::PostMessage(handle, 0); });

  SynchronisingThread thread;
  EXPECT_TRUE(ProcessEventsUntil([&] { return thread.Finished(); }, kWaitMs));
  thread.WaitFor();
  EXPECT_TRUE(thread.ranOnGuiThread);
}

class CountingControl : public CustomControl {
 public:
  using CustomControl::CustomControl;
  int paints = 0;

 protected:
  void Paint() override { ++paints; }
};

TEST(CustomControlEvents, PaintHookAndResizeEventRun) {
  CountingControl control(nullptr, nullptr);
  int resizes = 0;
  control.OnResize = [&] { ++resizes; };
  control.SetBounds(0, 0, 30, 20);
  control.SetBounds(0, 0, 30, 20);  // same size: no resize
  control.SetWidth(40);
  EXPECT_EQ(resizes, 2);

  const Bitmap shot = control.Grab();
  EXPECT_GE(control.paints, 1);
  EXPECT_EQ(shot.Width(), 40);
  EXPECT_EQ(shot.Height(), 20);
}

}  // namespace
}  // namespace platform
