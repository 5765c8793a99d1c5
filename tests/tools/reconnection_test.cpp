// The viewer program's reconnection, driven by a clock of the test's own.
#include "tools/pushcam_view/reconnection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Clock = Reconnection::Clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Checks four times a second from `from` for `length`, with what the view shows then; the
// seconds (from the start) at which a reconnection was due.
struct ViewRun {
  explicit ViewRun(int reconnectSeconds) : reconnection(reconnectSeconds) {}
  std::vector<double> Until(double length, bool ended, bool picturesAfterReconnecting = false) {
    std::vector<double> due;
    for (; elapsed <= length; elapsed += 0.25) {
      const Clock::time_point now = start + milliseconds(long(elapsed * 1000));
      if (reconnection.Due(now, {ended, lastPicture})) {
        due.push_back(elapsed);
        if (picturesAfterReconnecting) lastPicture = now + milliseconds(100);
      }
    }
    return due;
  }
  Reconnection reconnection;
  Clock::time_point start = Clock::now();
  Clock::time_point lastPicture = start;
  double elapsed = 0;
};

TEST(Reconnection, QuietViewIsReconnectedAfterTheSetTimeThenWaitsTwiceAsLongUpToAMinute) {
  ViewRun run(5);
  const std::vector<double> due = run.Until(400, false);
  // 5, then waits of 10, 20, 40, 60, 60, ... from each attempt.
  ASSERT_GE(due.size(), 6u);
  EXPECT_EQ(due[0], 5);
  EXPECT_EQ(due[1], 15);
  EXPECT_EQ(due[2], 35);
  EXPECT_EQ(due[3], 75);
  EXPECT_EQ(due[4], 135);
  EXPECT_EQ(due[5], 195);
  EXPECT_EQ(run.reconnection.Reconnections(), int(due.size()));
}

TEST(Reconnection, PicturesAfterAnAttemptSetTheWaitBack) {
  ViewRun run(2);
  run.Until(2, true, true);  // ended: reconnected at 2 s, and pictures came
  run.Until(2.5, false);
  EXPECT_EQ(run.reconnection.Reconnections(), 1);
  EXPECT_EQ(run.reconnection.StateText(), "connected");
  run.lastPicture = run.start + seconds(10);
  run.elapsed = 10;
  const std::vector<double> due = run.Until(20, true);
  ASSERT_GE(due.size(), 2u);
  EXPECT_EQ(due[0], 12);  // the first wait again, not twice it
  EXPECT_EQ(due[1], 16);
}

// The user types a password for ten seconds while the view has ended: nothing is due then, and
// the wait starts from the dialog's end.
TEST(Reconnection, AHoldStopsTheReconnectionAndTheWaitStartsAfterIt) {
  ViewRun run(2);
  for (; run.elapsed <= 10; run.elapsed += 0.25)
    EXPECT_FALSE(run.reconnection.Due(run.start + milliseconds(long(run.elapsed * 1000)), {true, run.lastPicture, true}));
  EXPECT_EQ(run.reconnection.Reconnections(), 0);
  const std::vector<double> due = run.Until(13, true);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0], 12);  // two seconds after the last held check at 10 s
}

TEST(Reconnection, StateTextsCountDownAndZeroTurnsItOff) {
  ViewRun run(4);
  run.Until(1, false);
  EXPECT_EQ(run.reconnection.StateText(), "connected");
  run.Until(1.5, true);
  EXPECT_EQ(run.reconnection.StateText(), "reconnecting in 3 s");

  ViewRun off(0);
  EXPECT_TRUE(off.Until(300, false).empty());
  EXPECT_EQ(off.reconnection.StateText(), "connected");  // quiet but not ended
  EXPECT_TRUE(off.Until(301, true).empty());
  EXPECT_EQ(off.reconnection.StateText(), "connection lost");
  EXPECT_EQ(off.reconnection.Reconnections(), 0);
}

}  // namespace
