// Playback commands without a unit: what Goto keeps of its texts, what PlayControl reads back,
// and the trace lines of both.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "control/kesh_srv_push.h"
#include "platform/core/debug_output.h"

namespace {

// One row: the two texts given to Goto and what the getters must return for them.
struct GotoCase {
  const char* name;
  const char* time;
  const char* date;
  const char* storedTime;
  const char* storedDate;
};

void PrintTo(const GotoCase& c, std::ostream* os) { *os << c.name; }

class GotoTexts : public ::testing::TestWithParam<GotoCase> {};

// Both values of the mode go through the same texts, each on a fresh control, so nothing is
// carried over from the first call.
TEST_P(GotoTexts, CharacterGroupsAreJoinedByColons) {
  const GotoCase& c = GetParam();
  for (const bool mode : {true, false}) {
    TKeshSrvPush control(nullptr);
    control.Goto(c.time, c.date, mode);
    EXPECT_EQ(control.GetLastGotoTime(), c.storedTime);
    EXPECT_EQ(control.GetLastGotoDate(), c.storedDate);
    EXPECT_EQ(control.GetLastGotoMode(), mode);
    EXPECT_EQ(control.GetPlayControl(), GOTO);
    EXPECT_EQ(int(control.GetPlayControl()), 6);
  }
}

// The groups are taken by position, not by separator: characters 0-1, 3-4 and 6-7 of a time, and
// 0-1, 3-4 and 6-9 of a date. "9:5" gives "9:" and two empty groups, hence "9:::"; "1/2/2003"
// gives "1/", "/2" and "03".
INSTANTIATE_TEST_SUITE_P(
    Groups, GotoTexts,
    ::testing::Values(
        GotoCase{"as_expected", "12:30:05", "24/12/2003", "12:30:05", "24:12:2003"},
        GotoCase{"any_separators", "12.30-05", "24-12.2003", "12:30:05", "24:12:2003"},
        GotoCase{"date_groups_keep_their_order", "08:15:00", "12/24/2003", "08:15:00", "12:24:2003"},
        GotoCase{"short_time_gives_short_and_empty_groups", "9:5", "1/2/2003", "9:::", "1/:/2:03"},
        GotoCase{"empty_texts", "", "", "::", "::"},
        GotoCase{"longer_texts_are_cut", "123456789", "2003/12/24 extra", "12:45:78", "20:3/:2/24"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading the property writes a line too, so another getter call before the comparison would
// change the expected list. Goto traces its texts as given, not regrouped; the empty date leaves
// two spaces before the 0.
TEST(PlaybackCommands, TraceLinesOfSetPlayControlGetPlayControlAndGoto) {
  TKeshSrvPush control(nullptr);
  platform::DebugCapture capture;
  control.SetPlayControl(PlayControlEnum::FADV);
  EXPECT_EQ(control.GetPlayControl(), PlayControlEnum::FADV);
  control.Goto("12:30:05", "24/12/2003", true);
  control.Goto("9:5", "", false);
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"TKeshSrvPush::SetPlayControl 4", "TKeshSrvPush::GetPlayControl",
                                      "TKeshSrvPush:: 12:30:05 24/12/2003 1", "TKeshSrvPush:: 9:5  0"}));

  control.Data.TraceEnabled = false;
  // The capture still holds the earlier lines, so it is emptied before silence can be checked.
  capture.Clear();
  control.SetPlayControl(PlayControlEnum::PLAY);
  control.GetPlayControl();
  control.Goto("12:30:05", "24/12/2003", true);
  EXPECT_TRUE(capture.Lines().empty());
}

// The commands stay in the control's own properties and do not reach Data.Settings. They also
// leave no reconnection pending, which the timer call at the end confirms.
TEST(PlaybackCommands, WithoutAClientTheyAreOnlyStored) {
  TKeshSrvPush control(nullptr);
  platform::DebugCapture capture;
  control.SetPlayControl(PlayControlEnum::RWND);
  control.Goto("12:30:05", "24/12/2003", false);
  EXPECT_EQ(control.GetClient(), nullptr);
  EXPECT_EQ(control.Data.Settings.PlayControl, 0);
  EXPECT_TRUE(control.Data.Settings.GotoTime.empty());
  EXPECT_FALSE(capture.Contains("TKeshSrvPush::Disconnect"));
  control.OnConnectionTimer();
  EXPECT_EQ(control.GetClient(), nullptr) << "nothing asked for a reconnection";
}

}  // namespace
