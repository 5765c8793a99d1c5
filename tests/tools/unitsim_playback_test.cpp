#include <gtest/gtest.h>

#include "tools/unitsim/playback_clock.h"

namespace unitsim {
namespace {

using std::chrono::seconds;

TEST(UnitsimPlaybackClock, ModesMoveTheRecordedTimeAsCommanded) {
  const struct {
    const char* Name;
    PlaybackCommand Command;
    double AfterTenSeconds;  // recorded time 10 s after the command, starting from 1000
  } kCases[] = {
      {"stop stands still", {PlaybackMode::Stop, {}}, 1000},
      {"play runs in real time", {PlaybackMode::Play, {}}, 1010},
      {"fast forward", {PlaybackMode::FastForward, {}}, 1000 + 10 * kFastSpeed},
      {"rewind", {PlaybackMode::Rewind, {}}, 1000 - 10 * kFastSpeed},
      {"frame advance steps once and stands", {PlaybackMode::StepForward, {}}, 1000 + kStepSeconds},
      {"frame reverse steps once and stands", {PlaybackMode::StepBack, {}}, 1000 - kStepSeconds},
      {"go-to then stop", {PlaybackMode::Stop, 5000}, 5000},
      {"go-to then play", {PlaybackMode::Play, 5000}, 5010},
      {"unknown verb keeps the mode", {std::nullopt, {}}, 1000},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.Name);
    const PlaybackClock::Instant start{};
    PlaybackClock clock(1000, start);
    clock.Apply(row.Command, start);
    EXPECT_DOUBLE_EQ(clock.RecordedSeconds(start + seconds(10)), row.AfterTenSeconds);
  }
}

TEST(UnitsimPlaybackClock, ACommandContinuesFromWhereTheReplayStands) {
  const PlaybackClock::Instant start{};
  PlaybackClock clock(0, start);
  clock.Apply({PlaybackMode::Play, {}}, start);
  clock.Apply({PlaybackMode::Rewind, {}}, start + seconds(20));
  clock.Apply({PlaybackMode::StepForward, {}}, start + seconds(22));
  EXPECT_DOUBLE_EQ(clock.RecordedSeconds(start + seconds(60)), 20 - 2 * kFastSpeed + kStepSeconds);
}

TEST(UnitsimPlaybackClock, GotoMomentsAreTimeThenDate) {
  const struct {
    const char* Text;
    std::optional<std::int64_t> Seconds;
  } kCases[] = {
      {"14:05:00:25:12:2003", 1072361100},
      {"14:05:00:12:25:2003", 1072361100},  // month first, the only valid reading
      {"00:00:01:01:01:1970", 1},
      {"14:05:00:31:02:2003", std::nullopt},
      {"24:00:00:01:01:2003", std::nullopt},
      {"9:::25:12:2003", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& row : kCases) EXPECT_EQ(ParseGotoMoment(row.Text), row.Seconds) << row.Text;
}

}  // namespace
}  // namespace unitsim
