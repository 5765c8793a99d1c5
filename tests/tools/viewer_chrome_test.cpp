// The window around the control in pushcam-view: full screen by key, window menu and the
// control's "Restore", the control's screen mode with it, the status line's place and its cut,
// logging in again, the notices over the control, and the keys that end the run or steer the
// playback bar.
#include "tools/pushcam_view/viewer_chrome.h"

#include <gtest/gtest.h>

#include <string>

#include "client/base64.h"
#include "platform/core/application.h"
#include "platform/gui/dialogs.h"
#include "tests/support/credentials_dialog.h"
#include "tests/support/free_port.h"
#include "tools/unitsim/simulated_unit.h"

#include "control/kesh_srv_push.h"
#include "platform/gui/form.h"
#include "platform/gui/image_view.h"
#include "platform/gui/popup_menu.h"
#include "tools/pushcam_view/playback_bar.h"
#include "tools/pushcam_view/view_monitor.h"

namespace {

struct WindowRig {
  // port: a unit the control is connected to, in the quad layout when asked.
  explicit WindowRig(std::uint16_t port = 0, bool quad = false) : monitor(control, port != 0, 5) {
    form.SetClientSize(640, 480 + ViewerChrome::kStatusHeight);
    form.Show();
    if (!port) return;
    control.SetURL("127.0.0.1");
    control.SetWebPort(port);
    control.SetQuadMode(quad);
    control.Connect();
  }
  ~WindowRig() { control.Disconnect(); }
  bool RunUntil(const std::function<bool()>& done) { return platform::ProcessEventsUntil(done, 15000); }
  bool LogInAgainOffered() {
    Menu().PrepareToOpen();
    return Menu().FindItem("Log in again (Ctrl+L)")->Enabled();
  }
  platform::PopupMenu& Menu() { return chrome.WindowMenu(); }
  bool LayoutItemsEnabled() {
    platform::PopupMenu& menu = control.GetContextMenu();
    return menu.FindItem("Quad")->Enabled() && menu.FindItem("Full")->Enabled() && menu.FindItem("Restore")->Enabled();
  }
  platform::Form form;
  TKeshSrvPush control{nullptr, &form};
  ViewMonitor monitor;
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

TEST(ViewerChrome, ALongStatusLineIsCutVisiblyAndShownWholeAsItsHint) {
  WindowRig rig(FreeLoopbackPort(), true);  // four channels refused: a long line
  ASSERT_TRUE(rig.RunUntil([&] { return rig.monitor.Problem().find("refuses connections") != std::string::npos; }));
  rig.chrome.Refresh();
  const platform::Label& status = *rig.form.Find<platform::Label>("status");
  EXPECT_EQ(status.Caption(), rig.monitor.StatusLine());
  EXPECT_TRUE(status.CaptionCut()) << status.Caption();
  EXPECT_EQ(status.Hint(), status.Caption());
  EXPECT_LE(status.Bounds().Right(), rig.form.Find<platform::Button>("menu")->Left()) << "not under the Menu button";
}

// The unit refuses the user name and password typed; Ctrl+L forgets them and the dialog asks
// again. Before a refusal the window menu's item is disabled and the key does nothing.
TEST(ViewerChrome, CtrlLLogsInAgainAfterTheUnitRefusedTheCredentials) {
  unitsim::UnitConfig config;
  config.WebUser = "gate";
  config.WebPassword = "yard";
  unitsim::SimulatedUnit unit(config);
  unit.Start();
  platform::ScriptedDialogs dialogs;
  dialogs.ModalScripts.push_back(test_support::TypeCredentials("gate", "shed"));
  WindowRig rig(unit.HttpPort());
  int retired = 0;
  rig.chrome.OnLogInAgain = [&] { ++retired; };
  rig.form.KeyDown(platform::Form::Key::CtrlL);
  EXPECT_EQ(retired, 0) << "nothing refused yet";
  EXPECT_FALSE(rig.LogInAgainOffered());
  ASSERT_TRUE(rig.RunUntil([&] { return rig.monitor.CredentialsRefused(); })) << rig.monitor.StatusLine();
  EXPECT_TRUE(rig.LogInAgainOffered());

  dialogs.ModalScripts.push_back(test_support::TypeCredentials("gate", "yard"));
  rig.form.KeyDown(platform::Form::Key::CtrlL);
  EXPECT_EQ(retired, 1);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.control.Data.Panes.ImageDisplay[0]->PicturesShown() > 0; }));
  EXPECT_EQ(dialogs.ModalFormsShown(), 2);
  EXPECT_EQ(rig.control.Data.Credentials, EncodeBase64("gate:yard"));
}

// Pane notices follow the panes of the layout; in full screen a change of the state shows for
// a few seconds, and only there.
TEST(ViewOverlay, PanesWithoutAPictureAndTheStateInFullScreen) {
  WindowRig rig(FreeLoopbackPort(), true);
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.monitor.Problem().empty(); }));
  ViewOverlay overlay(rig.form, rig.control);
  const auto now = ViewOverlay::Clock::now();
  overlay.Update(rig.monitor, false, now);
  for (int pane = 0; pane < 4; ++pane) EXPECT_EQ(overlay.PaneNotice(pane), "the unit refuses connections") << pane;
  EXPECT_EQ(overlay.PaneNotice(4), "");
  const platform::Rect pane3 = rig.control.Data.Panes.ImageDisplay[3]->Bounds();
  const platform::Rect notice3 = rig.form.FindChild("paneNotice3")->Bounds();
  EXPECT_TRUE(pane3.Left < notice3.Left && notice3.Right() < pane3.Right() && pane3.Top < notice3.Top &&
              notice3.Bottom() < pane3.Bottom())
      << "across the pane's middle";
  EXPECT_EQ(overlay.StateNotice(), "") << "framed: the status line tells";

  rig.control.Disconnect();  // what the view shows changes: no channel now
  overlay.Update(rig.monitor, true, now);
  EXPECT_EQ(overlay.PaneNotice(0), "");
  const std::string shown = overlay.StateNotice();
  EXPECT_NE(shown.find(rig.monitor.State()), std::string::npos) << shown;
  overlay.Update(rig.monitor, true, now + ViewOverlay::kStateNoticeTime - std::chrono::milliseconds(1));
  EXPECT_EQ(overlay.StateNotice(), shown);
  overlay.Update(rig.monitor, true, now + ViewOverlay::kStateNoticeTime);
  EXPECT_EQ(overlay.StateNotice(), "");
}

}  // namespace
