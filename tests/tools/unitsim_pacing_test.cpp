#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/tools/unit_stream_client.h"
#include "tools/unitsim/send_schedule.h"
#include "tools/unitsim/simulated_unit.h"

namespace unitsim {
namespace {

using std::chrono::milliseconds;

// At 100 pictures a second: when each send ended and when the next picture is then due, in
// milliseconds after the first picture was due.
struct ScheduleCase {
  const char* Name;
  std::vector<std::pair<int, int>> SendEndedAndNextDue;
};

const ScheduleCase kScheduleCases[] = {
    {"on time", {{1, 10}, {11, 20}, {21, 30}}},
    {"a little late keeps to the grid", {{4, 10}, {14, 20}, {21, 30}}},
    {"late past half a period starts again a period on", {{7, 17}, {18, 27}, {28, 37}}},
    {"periods behind sends one picture, not a burst", {{35, 45}, {46, 55}, {56, 65}}},
    {"a send that ends after its successor was due", {{1, 10}, {24, 34}, {35, 44}}},
};

class UnitsimSendSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(UnitsimSendSchedule, KeepsTheRateAndNeverHurries) {
  const auto start = SendSchedule::Clock::time_point() + std::chrono::hours(1);
  SendSchedule schedule(100, start);
  for (const auto& [ended, due] : GetParam().SendEndedAndNextDue) {
    SCOPED_TRACE(ended);
    const auto next = schedule.Next(start + milliseconds(ended));
    EXPECT_EQ(next, start + milliseconds(due));
    EXPECT_GE(next - (start + milliseconds(ended)), milliseconds(5));
  }
}

INSTANTIATE_TEST_SUITE_P(Sends, UnitsimSendSchedule, ::testing::ValuesIn(kScheduleCases),
                         test_support::NamedBy(&ScheduleCase::Name));

// Pictures arrive one at a time, not in pairs the system joined while holding back a send.
// The bound is loose: a busy machine may delay a reader now and then, which also pairs them.
TEST(UnitsimPacing, PicturesOfAStreamArriveApart) {
  constexpr int kPictures = 100;
  constexpr auto kQuarterPeriod = std::chrono::microseconds(2500);
  UnitConfig config;
  config.PicturesPerSecond = 100;
  SimulatedUnit unit(config);
  unit.Start();
  // Three streams of one camera at once, like a viewer beside two other clients.
  constexpr int kStreams = 3;
  int closeArrivals[kStreams] = {};
  bool whole[kStreams] = {};
  std::vector<std::thread> readers;
  for (int s = 0; s < kStreams; ++s)
    readers.emplace_back([&, s] {
      unitsim_test::UnitStreamClient stream(
          unit.HttpPort(), unitsim_test::Get("/live.cgi?camera=1&quality=hi&session=" + std::to_string(s)));
      auto previous = std::chrono::steady_clock::now();
      for (int i = 0; i < kPictures; ++i) {
        if (!stream.NextPicture()) return;
        const auto now = std::chrono::steady_clock::now();
        if (i > 0) closeArrivals[s] += now - previous < kQuarterPeriod;
        previous = now;
      }
      whole[s] = true;
    });
  for (auto& reader : readers) reader.join();
  for (int s = 0; s < kStreams; ++s) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(whole[s]);
    EXPECT_LT(closeArrivals[s], kPictures / 5);
  }
}

}  // namespace
}  // namespace unitsim
