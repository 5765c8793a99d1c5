#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tools/unitsim/playback_clock.h"

namespace unitsim {
namespace {

using std::chrono::seconds;

struct ModeCase {
  const char* Name;
  PlaybackCommand Command;
  double AfterTenSeconds;  // recorded time 10 s after the command, starting from 1000
};

const ModeCase kModeCases[] = {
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

class UnitsimPlaybackMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(UnitsimPlaybackMode, MovesTheRecordedTimeAsCommanded) {
  const PlaybackClock::Instant start{};
  PlaybackClock clock(1000, start);
  clock.Apply(GetParam().Command, start);
  EXPECT_DOUBLE_EQ(clock.RecordedSeconds(start + seconds(10)), GetParam().AfterTenSeconds);
}

INSTANTIATE_TEST_SUITE_P(Modes, UnitsimPlaybackMode, ::testing::ValuesIn(kModeCases),
                         test_support::NamedBy(&ModeCase::Name));

TEST(UnitsimPlaybackClock, ACommandContinuesFromWhereTheReplayStands) {
  const PlaybackClock::Instant start{};
  PlaybackClock clock(0, start);
  clock.Apply({PlaybackMode::Play, {}}, start);
  clock.Apply({PlaybackMode::Rewind, {}}, start + seconds(20));
  clock.Apply({PlaybackMode::StepForward, {}}, start + seconds(22));
  EXPECT_DOUBLE_EQ(clock.RecordedSeconds(start + seconds(60)), 20 - 2 * kFastSpeed + kStepSeconds);
}

struct GotoCase {
  const char* What;
  const char* Text;
  std::optional<std::int64_t> Seconds;
};

const GotoCase kGotoCases[] = {
    {"day then month", "14:05:00:25:12:2003", 1072361100},
    {"month first, the only valid reading", "14:05:00:12:25:2003", 1072361100},
    {"one second after the epoch", "00:00:01:01:01:1970", 1},
    {"no such day", "14:05:00:31:02:2003", std::nullopt},
    {"no such hour", "24:00:00:01:01:2003", std::nullopt},
    {"groups missing", "9:::25:12:2003", std::nullopt},
    {"empty", "", std::nullopt},
};

class UnitsimGotoMoment : public ::testing::TestWithParam<GotoCase> {};

TEST_P(UnitsimGotoMoment, IsTimeThenDate) { EXPECT_EQ(ParseGotoMoment(GetParam().Text), GetParam().Seconds); }

INSTANTIATE_TEST_SUITE_P(Texts, UnitsimGotoMoment, ::testing::ValuesIn(kGotoCases),
                         test_support::NamedBy(&GotoCase::What));

}  // namespace
}  // namespace unitsim
