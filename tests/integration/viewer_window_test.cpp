// pushcam-view in a real window on a virtual X server (Xvfb), driven by real input events
// (xdotool): a right click opens the control's menu, a click selects a pane, a double click on
// a header strip switches the statistics line on, F11 goes full screen; under a window manager
// (openbox), where the focus matters, the playback keys, f and q, and a recording started from
// the menu or by --record shows in the title and the status line. Each step waits for what the
// one before it did: the menu's window, a trace line, a dialog, the window's title and size.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include "tests/integration/viewer_program_support.h"
#include "tests/integration/virtual_screen.h"
#include "tests/support/case_names.h"

namespace {

using namespace viewer_program;

// The viewer in the quad layout at 800x600: pane 0's header strip spans y 6 to 23, pane 3's
// picture is centred at (600, 449). The clicks land off the panes' middles, where a pane shows
// its notice until its first picture.
TEST(ViewerWindow, RightClickMenuHeaderStatisticsAndFullScreen) {
  Folder folder;
  VirtualScreen screen("1024x768");
  ASSERT_TRUE(screen.Ready());
  test_support::Process viewer(kViewer, Words("--demo --quad --seconds 60 --report r.json --trace stderr"),
                               screen.On(folder.path.string()));
  ASSERT_TRUE(viewer.WaitForErrors(kPictureShown, 30s)) << viewer.Errors();
  const std::string window = Words(screen.Xdo({"search", "--sync", "--onlyvisible", "--name", "^pushcam-view"}))[0];
  const auto menuOpen = [&] { return screen.VisibleWindows("pushcam-view").size() == 2; };

  screen.Xdo({"mousemove", "--window", window, "200", "80", "click", "3"});
  ASSERT_TRUE(WaitUntil(menuOpen, 20s)) << "no menu";
  screen.Xdo({"key", "Escape"});
  ASSERT_TRUE(WaitUntil([&] { return !menuOpen(); }, 20s)) << "the menu stayed";

  screen.Xdo({"mousemove", "--window", window, "600", "380", "click", "1"});
  screen.Xdo({"mousemove", "--window", window, "200", "14", "click", "--repeat", "2", "--delay", "60", "1"});
  ASSERT_TRUE(viewer.WaitForErrors("TKeshSrvPush::DisplayDebug", 20s));

  screen.Xdo({"key", "F11"});
  EXPECT_TRUE(WaitUntil([&] { return screen.Geometry(window).find("Geometry: 1024x768") != std::string::npos; }, 20s))
      << screen.Geometry(window);
  // The statistics line shows at the diagnostics timer's next full second.
  const std::string tick = "TKeshSrvPush::OnDebugTimer";
  ASSERT_TRUE(viewer.WaitForErrors(tick, 20s, viewer.CountInErrors(tick) + 2));
  viewer.Stop();
  ASSERT_EQ(viewer.Wait(30s), 0);
  const std::string report = ReadFile(folder / "r.json");

  EXPECT_EQ(Number(report, "openings"), 1) << report;
  EXPECT_NE(report.find(R"({"caption": "Display Details", "enabled": true, "checked": true})"), std::string::npos);
  EXPECT_NE(report.find(R"({"caption": "Quad", "enabled": false, "checked": false})"), std::string::npos);
  EXPECT_EQ(Number(report, "selectedPane"), 3);
  EXPECT_EQ(Member(report, "highlightActive"), "true");

  EXPECT_EQ(Member(report, "debugDisplay"), "true");
  const std::regex statistics(R"re("header": \{[^}]*"visible": true, "caption": "\d+ Fps \d+ Dfps [1-9]\d* Pfps \d+ Kbps")re");
  EXPECT_TRUE(std::regex_search(report, statistics)) << report;

  EXPECT_EQ(Member(report, "fullScreen"), "true");
  EXPECT_EQ(Number(report, "screenMode"), 1);
}

// The key that ends the run.
struct QuitCase {
  const char* name;
  const char* key;  // as xdotool names it
};

class ViewerWindowKeys : public testing::TestWithParam<QuitCase> {};

TEST_P(ViewerWindowKeys, SteerThePlaybackSwitchFullScreenAndEndTheRun) {
  Folder folder;
  VirtualScreen screen("1024x768", VirtualScreen::Manager::Openbox);
  ASSERT_TRUE(screen.Ready());
  test_support::Process viewer(
      kViewer, Words("--demo --playback --seconds 60 --report r.json --screenshot s.png --trace stderr"),
      screen.On(folder.path.string()));
  ASSERT_TRUE(viewer.WaitForErrors(kPictureShown, 30s)) << viewer.Errors();
  const std::string window = Words(screen.Xdo({"search", "--sync", "--onlyvisible", "--name", "^pushcam-view"}))[0];
  ASSERT_TRUE(WaitUntil([&] { return Words(screen.Xdo({"getactivewindow"}))[0] == window; }, 20s)) << "not focused";
  // Each key, pressed where the window manager sends it, gives its command.
  const auto press = [&](const std::vector<std::string>& input, int command) {
    const std::string line = "TKeshSrvPush::SetPlayControl " + std::to_string(command) + "\n";
    const int before = viewer.CountInErrors(line);
    screen.Xdo(input);
    return viewer.WaitForErrors(line, 20s, before + 1);
  };
  EXPECT_TRUE(press({"key", "space"}, 1)) << "Space plays";
  EXPECT_TRUE(press({"key", "Right"}, 4)) << "Right steps a frame forward";
  EXPECT_TRUE(press({"key", "Left"}, 5)) << "Left steps a frame back";
  EXPECT_TRUE(press({"key", "space"}, 1));
  // The << button, clicked: the keyboard stays with the window.
  EXPECT_TRUE(press({"mousemove", "--window", window, "20", "616", "click", "1"}, 3));
  EXPECT_TRUE(press({"key", "space"}, 0)) << "Space stops what moves";

  const auto geometry = [&](const std::string& size) {
    return WaitUntil([&] { return screen.Geometry(window).find("Geometry: " + size) != std::string::npos; }, 20s);
  };
  screen.Xdo({"key", "f"});
  EXPECT_TRUE(geometry("1024x768")) << screen.Geometry(window);
  screen.Xdo({"key", "f"});
  EXPECT_TRUE(geometry("800x654")) << screen.Geometry(window);

  screen.Xdo({"key", GetParam().key});
  ASSERT_EQ(viewer.Wait(30s), 0) << viewer.Output();
  const std::string report = ReadFile(folder / "r.json");
  EXPECT_EQ(Number(report, "playControl"), 0) << report;
  EXPECT_EQ(Member(report, "fullScreen"), "false");
  EXPECT_LT(Number(report, "wallSeconds"), 50);
  EXPECT_EQ(ReadFile(folder / "s.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

INSTANTIATE_TEST_SUITE_P(ViewerWindow, ViewerWindowKeys,
                         testing::Values(QuitCase{"q", "q"}, QuitCase{"CtrlQ", "ctrl+q"}),
                         test_support::NamedBy(&QuitCase::name));
struct RecordingCase {
  const char* name;
  const char* options;
  bool fromTheMenu;          // started and stopped from the control's menu, else by --record
  const char* statusAtEnd;   // the report's status line begins so
  const char* runningAtEnd;  // the report's
};
void PrintTo(const RecordingCase& c, std::ostream* os) { *os << c.name; }

class RecordingWindow : public testing::TestWithParam<RecordingCase> {};

// While a recording runs the title says "REC clip.AVI N frames, X MB"; its end gives the file,
// frames, size and play time on the command line (and in the status line when it ends first).
TEST_P(RecordingWindow, TitleAndStatusLineSayRecAndItsEndIsTold) {
  const RecordingCase& c = GetParam();
  Folder folder;
  VirtualScreen screen("1024x768", VirtualScreen::Manager::Openbox);
  ASSERT_TRUE(screen.Ready());
  test_support::Process viewer(kViewer,
                               Words(std::string("--demo ") + c.options + " --seconds 60 --report r.json --trace stderr"),
                               screen.On(folder.path.string()));
  const std::string window = Words(screen.Xdo({"search", "--sync", "--onlyvisible", "--name", "^pushcam-view"}))[0];
  ASSERT_TRUE(viewer.WaitForErrors(kPictureShown, 30s)) << viewer.Errors();
  const auto windows = [&] { return screen.VisibleWindows("pushcam-view").size(); };
  const auto visible = [&](const std::string& name) {
    return !test_support::RunProgram("xdotool", {"search", "--onlyvisible", "--name", name}, screen.On({})).Output.empty();
  };
  const std::regex recording(" - REC clip\\.AVI ([2-9]|[0-9]{2,}) frames, [0-9.]+ MB\n");
  const auto recordingInTitle = [&] { return std::regex_search(screen.Xdo({"getwindowname", window}), recording); };
  // The control's menu by a right click on the picture, then its last enabled item: "Save AVI",
  // or "Stop AVI" once recording (while the replay stands still).
  const auto lastMenuItem = [&] {
    screen.Xdo({"mousemove", "--window", window, "200", "150", "click", "3"});
    EXPECT_TRUE(WaitUntil([&] { return windows() >= 2; }, 20s)) << "no menu";
    screen.Xdo({"key", "Up", "Return"});
  };
  if (c.fromTheMenu) {
    lastMenuItem();
    ASSERT_TRUE(WaitUntil([&] { return visible("^Save As"); }, 20s)) << "no save dialog";
    screen.Xdo({"type", "--delay", "20", folder / "clip"});
    screen.Xdo({"key", "Return"});
    ASSERT_TRUE(WaitUntil([&] { return !visible("^Save As"); }, 20s));
    ASSERT_TRUE(WaitUntil([&] { return windows() >= 2; }, 20s)) << "no compressor dialog";
    screen.Xdo({"key", "Return"});
  }
  ASSERT_TRUE(WaitUntil(recordingInTitle, 30s)) << screen.Xdo({"getwindowname", window});
  const std::string title = screen.Xdo({"getwindowname", window});
  if (c.fromTheMenu) {
    lastMenuItem();
    EXPECT_TRUE(viewer.WaitForErrors("TKeshSrvPush::StopAVI", 20s));
    EXPECT_TRUE(WaitUntil([&] { return !recordingInTitle(); }, 20s));
  }
  viewer.Stop();
  ASSERT_EQ(viewer.Wait(30s), 0) << viewer.Errors();

  EXPECT_TRUE(std::regex_search(title, std::regex(" - REC clip\\.AVI \\d+ frames, [0-9.]+ MB\n"))) << title;
  EXPECT_TRUE(std::regex_search(viewer.Output(),
                                std::regex("pushcam-view: recorded \\S*clip\\.AVI: \\d+ frames, [0-9.]+ MB, [0-9.]+ s\n")))
      << viewer.Output();
  const std::string report = ReadFile(folder / "r.json");
  EXPECT_TRUE(std::regex_search(Member(report, "statusLine"), std::regex(std::string("^") + c.statusAtEnd))) << report;
  EXPECT_EQ(Member(report, "running"), c.runningAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    ViewerWindow, RecordingWindow,
    testing::Values(RecordingCase{"from the menu", "--playback", true,
                                  "recorded clip\\.AVI: \\d+ frames, [0-9.]+ MB, [0-9.]+ s \\| playback STOP", "false"},
                    RecordingCase{"from the command line", "--record clip --resolution lo", false,
                                  "REC clip\\.AVI \\d+ frames, [0-9.]+ MB \\| connected", "true"}),
    test_support::NamedBy(&RecordingCase::name));


}  // namespace
