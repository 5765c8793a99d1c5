// pushcam-view tells the state of its view in a real window under a window manager (openbox,
// for the focus that keys and the credentials dialog need), driven by real input (xdotool):
// the unit refuses the command line's password, Ctrl+L brings the real credentials dialog, the
// user types the right one, pictures come; in full screen the unit goes away and the state
// shows over the picture. Each step waits for what the one before it did.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/integration/viewer_program_support.h"
#include "tests/integration/virtual_screen.h"

namespace {

using namespace viewer_program;

TEST(ViewerStateWindow, LogInAgainByCtrlLThenTheStateOverTheFullScreenPicture) {
  Folder folder;
  VirtualScreen screen("1024x768", VirtualScreen::Manager::Openbox);
  ASSERT_TRUE(screen.Ready());
  auto unit = std::make_unique<UnitProgram>(Words("--user gate --password yard"));
  test_support::Process viewer(kViewer,
                               Words("--url 127.0.0.1 --port " + unit->Port() +
                                     " --user gate --password shed --reconnect 1 --seconds 60 --report r.json "
                                     "--screenshot s.png --trace stderr"),
                               screen.On(folder.path.string()));
  const std::string window = Words(screen.Xdo({"search", "--sync", "--onlyvisible", "--name", "^pushcam-view"}))[0];
  // Ctrl+L logs in again once the unit has refused the password: pressed until the dialog shows.
  const auto dialog = [&] {
    return Words(test_support::RunProgram("xdotool", {"search", "--onlyvisible", "--name", "^Authenification$"},
                                          screen.On({}))
                     .Output);
  };
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (!dialog().empty()) return true;
        screen.Xdo({"windowactivate", "--sync", window, "key", "ctrl+l"});
        return false;
      },
      30s))
      << viewer.Errors();
  screen.Xdo({"windowactivate", "--sync", dialog()[0], "type", "gate"});
  screen.Xdo({"key", "Tab"});
  screen.Xdo({"type", "yard"});
  screen.Xdo({"key", "Tab", "Tab", "space"});
  ASSERT_TRUE(viewer.WaitForErrors(kPictureShown, 30s)) << "no picture after the login";

  screen.Xdo({"windowactivate", "--sync", window, "key", "F11"});
  EXPECT_TRUE(WaitUntil([&] { return screen.Geometry(window).find("Geometry: 1024x768") != std::string::npos; }, 20s));
  const int connections = viewer.CountInErrors(kConnecting);
  unit.reset();
  // A connection tried again and refused, then the control's timer twice more: the view has
  // been looked at since.
  ASSERT_TRUE(viewer.WaitForErrors(kConnecting, 30s, connections + 1)) << "no reconnection";
  const std::string tick = "TKeshSrvPush::OnConnectionTimer";
  ASSERT_TRUE(viewer.WaitForErrors(tick, 20s, viewer.CountInErrors(tick) + 2));
  viewer.Stop();
  ASSERT_EQ(viewer.Wait(30s), 0) << viewer.Output();

  const std::string report = ReadFile(folder / "r.json");
  EXPECT_EQ(Member(report, "pictureShown"), "true") << report;
  EXPECT_EQ(Member(report, "credentialsHeld"), "true");
  EXPECT_EQ(Member(report, "fullScreen"), "true");
  const std::string problem = Member(report, "problem");  // stopped sending, then refuses connections
  EXPECT_NE(problem.find("the unit 127.0.0.1:"), std::string::npos) << report;
  EXPECT_NE(Member(report, "stateNotice").find(problem), std::string::npos) << report;
  EXPECT_EQ(ReadFile(folder / "s.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

}  // namespace
