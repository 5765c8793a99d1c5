// The window around the control in pushcam-view: full screen by key, window menu and the
// control's "Restore", the control's screen mode with it, the status line's place, and the
// keys that end the run or steer the playback bar.
#include "tools/pushcam_view/viewer_chrome.h"

#include <gtest/gtest.h>

#include "control/kesh_srv_push.h"
#include "platform/gui/form.h"
#include "platform/gui/popup_menu.h"
#include "tools/pushcam_view/playback_bar.h"
#include "tools/pushcam_view/view_monitor.h"

namespace {

struct WindowRig {
  WindowRig() {
    form.SetClientSize(640, 480 + ViewerChrome::kStatusHeight);
    form.Show();
  }
  bool LayoutItemsEnabled() {
    platform::PopupMenu& menu = control.GetContextMenu();
    return menu.FindItem("Quad")->Enabled() && menu.FindItem("Full")->Enabled() && menu.FindItem("Restore")->Enabled();
  }
  platform::Form form;
  TKeshSrvPush control{nullptr, &form};
  ViewMonitor monitor{control, false, 5};
  int stops = 0;
  ViewerChrome chrome{form, control, monitor, [this] { ++stops; }};
};

TEST(ViewerChrome, F11AndEscapeSwitchFullScreenAndTheControlsScreenMode) {
  WindowRig rig;
  EXPECT_EQ(rig.control.Bounds(), (platform::Rect{0, 0, 640, 480}));
  EXPECT_EQ(rig.form.Find<platform::Label>("status")->Top(), 480);

  rig.form.KeyDown(platform::Form::Key::F11);
  EXPECT_TRUE(rig.chrome.FullScreen());
  EXPECT_EQ(rig.control.GetScreenMode(), ScreenModeEnum::FullScreen);
  EXPECT_TRUE(rig.LayoutItemsEnabled());
  EXPECT_FALSE(rig.form.Find<platform::Label>("status")->Visible());
  EXPECT_EQ(rig.control.Height(), rig.form.Height());

  rig.form.KeyDown(platform::Form::Key::Escape);
  EXPECT_FALSE(rig.chrome.FullScreen());
  EXPECT_EQ(rig.control.GetScreenMode(), ScreenModeEnum::Normal);
  EXPECT_FALSE(rig.LayoutItemsEnabled());
  rig.form.KeyDown(platform::Form::Key::Escape);  // stays framed
  EXPECT_FALSE(rig.chrome.FullScreen());

  rig.form.KeyDown(platform::Form::Key::F11);
  rig.form.KeyDown(platform::Form::Key::F11);
  EXPECT_FALSE(rig.chrome.FullScreen());
  EXPECT_EQ(rig.control.Bounds(), (platform::Rect{0, 0, 640, 480}));
}

TEST(ViewerChrome, RestoreLeavesFullScreenWithTheSinglePane) {
  WindowRig rig;
  rig.chrome.SetFullScreen(true);
  platform::PopupMenu& menu = rig.control.GetContextMenu();
  menu.FindItem("Quad")->Click();
  EXPECT_TRUE(rig.control.GetQuadMode());
  menu.FindItem("Restore")->Click();
  EXPECT_FALSE(rig.control.GetQuadMode());
  EXPECT_FALSE(rig.chrome.FullScreen());
  EXPECT_EQ(rig.control.GetScreenMode(), ScreenModeEnum::Normal);
}

TEST(ViewerChrome, FSwitchesFullScreenAndQEndsTheRunOnce) {
  WindowRig rig;
  rig.form.KeyDown(platform::Form::Key::F);
  EXPECT_TRUE(rig.chrome.FullScreen());
  EXPECT_EQ(rig.control.GetScreenMode(), ScreenModeEnum::FullScreen);
  rig.form.KeyDown(platform::Form::Key::F);
  EXPECT_FALSE(rig.chrome.FullScreen());
  rig.form.KeyDown(platform::Form::Key::Q);
  rig.form.KeyDown(platform::Form::Key::Q);
  EXPECT_EQ(rig.stops, 1);
  EXPECT_FALSE(rig.form.Find<platform::Button>("menu")->TakesFocus());
}

// Keys the window does not use go to its bottom strip: the playback bar's Space, Left and Right.
TEST(ViewerChrome, SpaceLeftAndRightSteerThePlaybackBar) {
  WindowRig rig;
  PlaybackBar bar(rig.form, rig.control);
  rig.chrome.SetBottomStrip(PlaybackBar::kHeight, [&](int top) { bar.Place(top); },
                            [&](platform::Form::Key key) { bar.KeyDown(key); });
  const std::pair<platform::Form::Key, PlayControlEnum> presses[] = {
      {platform::Form::Key::Space, PlayControlEnum::PLAY}, {platform::Form::Key::Space, PlayControlEnum::STOP},
      {platform::Form::Key::Right, PlayControlEnum::FADV}, {platform::Form::Key::Space, PlayControlEnum::PLAY},
      {platform::Form::Key::Left, PlayControlEnum::FREV},  {platform::Form::Key::Space, PlayControlEnum::PLAY},
  };
  int press = 0;
  for (const auto& [key, command] : presses) {
    SCOPED_TRACE(press++);
    rig.form.KeyDown(key);
    EXPECT_EQ(rig.control.GetPlayControl(), command);
  }
  rig.control.Goto("12:30:05", "24/12/2003", true);
  rig.form.KeyDown(platform::Form::Key::Space);
  EXPECT_EQ(rig.control.GetPlayControl(), PlayControlEnum::STOP) << "a jump that then plays is moving";
}

TEST(ViewerChrome, TheContextMenuIsRememberedAsAtItsLastOpening) {
  WindowRig rig;
  platform::PopupMenu& menu = rig.control.GetContextMenu();
  menu.PrepareToOpen();
  menu.FindItem("Display Details")->Click();
  EXPECT_TRUE(rig.chrome.LastContextMenu().Items[0].Checked);  // as it was shown
  menu.PrepareToOpen();
  const MenuSnapshot& last = rig.chrome.LastContextMenu();
  EXPECT_EQ(last.Openings, 2);
  ASSERT_EQ(last.Items.size(), 11u);
  EXPECT_EQ(last.Items[0].Caption, "Display Details");
  EXPECT_FALSE(last.Items[0].Checked);
  EXPECT_FALSE(last.Items[8].Enabled);  // "Save Image" in a live view
}

}  // namespace
