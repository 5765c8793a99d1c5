// The context menu's states and commands, and the selection of a pane by a click.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "control/kesh_srv_push.h"
#include "platform/core/timer.h"
#include "platform/gui/image_view.h"
#include "platform/gui/panel.h"
#include "platform/gui/popup_menu.h"
#include "tests/support/case_names.h"

namespace {

// The caption must name an entry of the menu, because the result of FindItem is dereferenced at
// once. The reference is to the menu's own item, so states read through it are current after a
// click or an opening.
platform::MenuItem& Item(TKeshSrvPush& control, const char* caption) {
  return *control.GetContextMenu().FindItem(caption);
}

// One row: the two settings that go into the control before the menu opens, and the state the save
// items must then have.
struct SaveCase {
  const char* name;
  bool playback;
  PlayControlEnum playControl;
  bool saveImage;  // expected states after the opening; "Save AVI" follows "Save Image" while
                   // nothing records, "Stop AVI" stays off
};
// GoogleTest prints a parameter through this overload in its messages; without it a struct like
// this is shown as raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveItems : public testing::TestWithParam<SaveCase> {};

// The settings are written straight into Data, so neither a unit nor a connection is needed.
// PrepareToOpen is the step that brings the items in line with them, so it has to run before each
// group of checks.
TEST_P(SaveItems, FollowThePlaybackStateAtEachOpening) {
  const SaveCase& c = GetParam();
  TKeshSrvPush control(nullptr);
  control.Data.Settings.PlaybackActive = c.playback;
  control.Data.Settings.PlayControl = static_cast<std::uint8_t>(c.playControl);
  control.GetContextMenu().PrepareToOpen();
  EXPECT_EQ(Item(control, "Save Image").Enabled(), c.saveImage);
  EXPECT_EQ(Item(control, "Save AVI").Enabled(), c.saveImage);
  EXPECT_FALSE(Item(control, "Stop AVI").Enabled());

  // The next opening follows a changed state.
  control.Data.Settings.PlaybackActive = false;
  // For the rows that had the save items on (STOP, FADV, FREV) this opening has to switch them off
  // again, although PlayControl still holds the same value.
  control.GetContextMenu().PrepareToOpen();
  for (const char* caption : {"Save Image", "Save AVI", "Stop AVI"}) EXPECT_FALSE(Item(control, caption).Enabled());
}

// Saving needs both conditions: playback, and a play control at which the picture stands or moves
// by steps. The "live" row has STOP without playback and stays off; the playback rows PLAY, FFWD,
// RWND and GOTO have playback and stay off too.
INSTANTIATE_TEST_SUITE_P(
    TKeshSrvPushMenu, SaveItems,
    testing::Values(SaveCase{"live", false, PlayControlEnum::STOP, false},
                    SaveCase{"playback PLAY", true, PlayControlEnum::PLAY, false},
                    SaveCase{"playback FFWD", true, PlayControlEnum::FFWD, false},
                    SaveCase{"playback RWND", true, PlayControlEnum::RWND, false},
                    SaveCase{"playback GOTO", true, GOTO, false},
                    SaveCase{"playback STOP", true, PlayControlEnum::STOP, true},
                    SaveCase{"playback FADV", true, PlayControlEnum::FADV, true},
                    SaveCase{"playback FREV", true, PlayControlEnum::FREV, true}),
    test_support::NamedBy(&SaveCase::name));

// One row: the unit's camera count and the modes that successive clicks must give. The last entry
// of a row that cycles repeats its first, to show the wrap.
struct MultiCycle {
  std::uint16_t maxCam;
  std::vector<MultiScreenEnum> steps;  // the mode after each "Multi" from the full layout
};
void PrintTo(const MultiCycle& c, std::ostream* os) { *os << "MaxCam " << c.maxCam; }

class MultiItem : public testing::TestWithParam<MultiCycle> {};

// All clicks of a row go to one control, so each starts from the mode the one before it left. Full
// screen comes first, since the layout items have no effect without it.
TEST_P(MultiItem, StepsThroughTheLayoutsTheUnitCanShow) {
  const MultiCycle& c = GetParam();
  TKeshSrvPush control(nullptr);
  control.SetMaxCam(c.maxCam);
  control.SetScreenMode(ScreenModeEnum::FullScreen);
  for (std::size_t step = 0; step < c.steps.size(); ++step) {
    // The same checks run for each click, so the index is added to a failure message to tell which
    // one went wrong.
    SCOPED_TRACE(step);
    // Switched off before each click, so that the checks below prove the click itself turned the
    // details on again.
    control.SetDisplayDetails(false);
    Item(control, "Multi").Click();
    EXPECT_EQ(control.GetMultiMode(), c.steps[step]);
    EXPECT_FALSE(control.GetQuadMode());
    EXPECT_TRUE(control.GetDisplayDetails());
    EXPECT_TRUE(Item(control, "Display Details").Checked());
  }
}

using M = MultiScreenEnum;
// With 16 cameras the cycle has six layouts. With 15 it returns to FiveOne after Ten, with 9 it
// still includes Ten, and with 8 or 6 it returns after Six. With 5 there is no layout to step to:
// the mode stays Disabled, yet the click still switches the details on.
INSTANTIATE_TEST_SUITE_P(
    TKeshSrvPushMenu, MultiItem,
    testing::Values(MultiCycle{16, {M::FiveOne, M::Six, M::Nine, M::Ten, M::Thirteen, M::Sixteen, M::FiveOne}},
                    MultiCycle{15, {M::FiveOne, M::Six, M::Nine, M::Ten, M::FiveOne}},
                    MultiCycle{9, {M::FiveOne, M::Six, M::Nine, M::Ten, M::FiveOne}},
                    MultiCycle{8, {M::FiveOne, M::Six, M::FiveOne}},
                    MultiCycle{6, {M::FiveOne, M::Six, M::FiveOne}},
                    MultiCycle{5, {M::Disabled, M::Disabled}}),
    [](const testing::TestParamInfo<MultiCycle>& info) { return "MaxCam_" + std::to_string(info.param.maxCam); });

// PinP is not a step of the cycle. Had SetMultiMode stored FiveOne in its place, the click would
// have led on to Six, so this result also shows that PinP was kept.
TEST(TKeshSrvPushMenu, MultiFromPictureInPictureStartsAgainAtFiveOne) {
  TKeshSrvPush control(nullptr);
  control.SetScreenMode(ScreenModeEnum::FullScreen);
  control.SetMultiMode(MultiScreenEnum::PinP);
  Item(control, "Multi").Click();
  EXPECT_EQ(control.GetMultiMode(), MultiScreenEnum::FiveOne);
}

// The control is left in its initial screen mode, and the clicks must leave its layout as it was
// created.
TEST(TKeshSrvPushMenu, LayoutItemsDoNothingUntilFullScreen) {
  TKeshSrvPush control(nullptr);
  for (const char* caption : {"Quad", "Multi"}) Item(control, caption).Click();
  EXPECT_FALSE(control.GetQuadMode());
  EXPECT_EQ(control.GetMultiMode(), MultiScreenEnum::Disabled);
}

// Full and Restore differ: Full goes back to one pane but stays in full screen, while Restore
// leaves full screen as well.
TEST(TKeshSrvPushMenu, QuadFullAndRestoreSwitchTheLayout) {
  TKeshSrvPush control(nullptr);
  control.SetBounds(0, 0, 640, 480);
  control.SetScreenMode(ScreenModeEnum::FullScreen);
  Item(control, "Quad").Click();
  EXPECT_TRUE(control.GetQuadMode());
  // Pane 3 is the fourth one, so its visibility tells the quad layout from the full one.
  EXPECT_TRUE(control.Data.Panes.ImageDisplay[3]->Visible());
  Item(control, "Full").Click();
  EXPECT_FALSE(control.GetQuadMode());
  EXPECT_FALSE(control.Data.Panes.ImageDisplay[3]->Visible());
  EXPECT_EQ(control.GetScreenMode(), ScreenModeEnum::FullScreen);

  // Gives Restore a multi layout to undo; after Full alone the mode would already be Disabled.
  Item(control, "Multi").Click();
  Item(control, "Restore").Click();
  EXPECT_EQ(control.GetScreenMode(), ScreenModeEnum::Normal);
  EXPECT_EQ(control.GetMultiMode(), MultiScreenEnum::Disabled);
  EXPECT_FALSE(control.GetQuadMode());
  EXPECT_FALSE(control.Data.Panes.ImageDisplay[1]->Visible());
  for (const char* caption : {"Full", "Quad", "Multi", "Restore"}) EXPECT_FALSE(Item(control, caption).Enabled());
}

// Whatever changes them, the two check marks show the two options.
TEST(TKeshSrvPushMenu, CheckMarksFollowDetailsAndAspect) {
  TKeshSrvPush control(nullptr);
  control.SetBounds(0, 0, 640, 480);
  control.SetMultiMode(MultiScreenEnum::FiveOne);
  // Taken before either option is touched, as the reference for the heights compared further down.
  const int largePictureHeight = control.Data.Panes.ImageDisplay[0]->Height();
  // Compares the marks with the getters and not with fixed values, so the same check serves after
  // each change, in either direction.
  const auto marksMatch = [&] {
    return Item(control, "Display Details").Checked() == control.GetDisplayDetails() &&
           Item(control, "Maintain Aspect").Checked() == control.GetMaintainAspect();
  };
  // Details and aspect can be switched without full screen, unlike the layout items.
  Item(control, "Display Details").Click();
  EXPECT_FALSE(control.GetDisplayDetails());
  EXPECT_EQ(control.Data.Panes.ImageHeader[0]->Height(), 0);
  EXPECT_TRUE(marksMatch());
  Item(control, "Display Details").Click();
  EXPECT_TRUE(control.GetDisplayDetails());
  EXPECT_TRUE(marksMatch());

  // The large pane of FiveOne: with the aspect kept off it is stretched over the strips' room.
  Item(control, "Maintain Aspect").Click();
  EXPECT_FALSE(control.GetMaintainAspect());
  EXPECT_TRUE(marksMatch());
  EXPECT_EQ(control.Data.Panes.ImageDisplay[0]->Height(), largePictureHeight + 35);
  Item(control, "Maintain Aspect").Click();
  EXPECT_TRUE(marksMatch());
  EXPECT_EQ(control.Data.Panes.ImageDisplay[0]->Height(), largePictureHeight);

  // From here the changes come through setters instead of clicks, and the marks must follow those
  // as well.
  control.SetDisplayDetails(false);
  EXPECT_TRUE(marksMatch());
  control.SetQuadMode(true);  // the layout setters switch the details back on
  EXPECT_TRUE(marksMatch());
  EXPECT_TRUE(control.GetDisplayDetails());
}

// The timer is fired by hand, so the ticks are counted exactly and no real time has to pass.
TEST(TKeshSrvPushSelection, ClickMarksOnlyThePaneLastClickedUntilTheEleventhTick) {
  TKeshSrvPush control(nullptr);
  control.SetBounds(0, 0, 640, 480);
  control.SetMultiMode(MultiScreenEnum::Sixteen);
  const auto& panes = control.Data.Panes;
  // Gives the header a text to lose; without it the check for an empty caption would prove
  // nothing.
  panes.ImageHeader[5]->SetCaption("Camera 6");
  panes.ImageDisplay[2]->Click();
  EXPECT_EQ(control.GetSelectedQuadrant(), 2);
  // A double click selects as a click does. It also moves the mark away from pane 2, which the
  // loop over the 16 headers confirms.
  panes.ImageDisplay[5]->DoubleClick();
  EXPECT_EQ(control.GetSelectedQuadrant(), 5);
  EXPECT_TRUE(control.GetHighlightActive());
  EXPECT_EQ(control.GetHighlightCountdown(), 10);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(panes.ImageHeader[i]->Colour() == platform::kRed, i == 5) << i;
  EXPECT_EQ(panes.ImageHeader[5]->Caption(), "");

  // The countdown starts at 10, and after each of the ten ticks the header must still be red. The
  // next tick ends the highlight.
  for (int tick = 1; tick <= 10; ++tick) {
    control.GetDebugTimer().Fire();
    ASSERT_EQ(panes.ImageHeader[5]->Colour(), platform::kRed) << tick;
  }
  // Filled again so that the empty caption below can be put down to the end of the highlight and
  // not to the click.
  panes.ImageHeader[5]->SetCaption("Camera 6");
  control.GetDebugTimer().Fire();
  EXPECT_EQ(panes.ImageHeader[5]->Colour(), platform::kButtonFace);
  EXPECT_EQ(panes.ImageHeader[5]->Caption(), "");
  EXPECT_FALSE(control.GetHighlightActive());
  EXPECT_EQ(control.GetSelectedQuadrant(), 5);  // the selection stays for the host to read
}

}  // namespace
