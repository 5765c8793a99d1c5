// pushcam-view in a real window on a virtual X server (Xvfb), driven by real input events
// (xdotool): a right click opens the control's menu, a click selects a pane, a double click on
// a header strip switches the statistics line on, F11 goes full screen; a recording started
// from the menu or by --record shows in the title and the status line (under a window manager,
// openbox, for the focus that typing into the save and compressor dialogs needs).
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include "tests/integration/viewer_program_support.h"
#include "tests/support/case_names.h"

namespace {

using namespace viewer_program;

// The virtual screen on a display number of its own, the viewer in the quad layout at
// 800x600: pane 0's header strip spans y 6 to 23, pane 3's picture is centred at (600, 449).
const std::string kScript = StartVirtualScreen() + R"(
"$VIEWER" --demo --quad --seconds 9 --report r.json & viewer=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^pushcam-view' | head -1)
sleep 1
xdotool mousemove --window "$window" 200 150 click 3
sleep 0.7
xdotool key Escape
sleep 0.3
xdotool mousemove --window "$window" 600 449 click 1
xdotool mousemove --window "$window" 200 14 click --repeat 2 --delay 60 1
sleep 1.5
xdotool key F11
sleep 1
xdotool getwindowgeometry "$window" > geometry
wait $viewer
)";

TEST(ViewerWindow, RightClickMenuHeaderStatisticsAndFullScreen) {
  Folder folder;
  ASSERT_EQ(Shell(folder, "VIEWER='" + kViewer + "'\n" + kScript), 0) << ReadFile(folder / "run.log");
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
  EXPECT_NE(ReadFile(folder / "geometry").find("Geometry: 1024x768"), std::string::npos) << ReadFile(folder / "geometry");
}

// Bounded waits for what a step did, instead of fixed sleeps: $1 is retried for 20 s.
const std::string kWaits = R"(
wait_for() { for i in $(seq 200); do eval "$1" && return 0; sleep 0.1; done; echo "gave up on: $1"; return 1; }
windows() { xdotool search --onlyvisible --class pushcam-view 2>/dev/null | wc -l; }
recording_in_title() { xdotool getwindowname "$window" | grep -q -E ' - REC clip\.AVI ([2-9]|[0-9]{2,}) frames, [0-9.]+ MB$'; }
# The control's menu by a right click on the picture, then its last enabled item: "Save AVI", or
# "Stop AVI" once recording (while the replay stands still).
last_menu_item() {
  xdotool mousemove --window "$window" 200 150 click 3
  wait_for '[ $(windows) -ge 2 ]'
  xdotool key Up Return
}
)";

struct RecordingCase {
  const char* name;
  const char* options;
  const char* start;         // the steps that start the recording, after the first picture
  const char* stop;          // the steps that end it before the run ends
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
  const std::string steps = std::string(R"(
openbox --sm-disable & wm=$!
wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
"$VIEWER" --demo )") + c.options + R"( --seconds 60 --report r.json --trace trace.txt > out.log & viewer=$!
wait_for 'window=$(xdotool search --onlyvisible --name "^pushcam-view" 2>/dev/null | head -1); [ -n "$window" ]'
wait_for 'grep -q AssignAJPEGImage trace.txt'
)" + c.start + R"(
wait_for recording_in_title
xdotool getwindowname "$window" > title
)" + c.stop + R"(
kill -TERM $viewer
wait $viewer
)";
  ASSERT_EQ(Shell(folder, "VIEWER='" + kViewer + "'\n" + StartVirtualScreen("$wm") + kWaits + steps), 0)
      << ReadFile(folder / "run.log");
  EXPECT_TRUE(std::regex_search(ReadFile(folder / "title"), std::regex(" - REC clip\\.AVI \\d+ frames, [0-9.]+ MB\n")))
      << ReadFile(folder / "title");
  EXPECT_TRUE(std::regex_search(ReadFile(folder / "out.log"),
                                std::regex("pushcam-view: recorded \\S*clip\\.AVI: \\d+ frames, [0-9.]+ MB, [0-9.]+ s\n")))
      << ReadFile(folder / "out.log");
  const std::string report = ReadFile(folder / "r.json");
  EXPECT_TRUE(std::regex_search(Member(report, "statusLine"), std::regex(std::string("^") + c.statusAtEnd))) << report;
  EXPECT_EQ(Member(report, "running"), c.runningAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    ViewerWindow, RecordingWindow,
    testing::Values(RecordingCase{"from the menu", "--playback", R"(
last_menu_item
wait_for 'xdotool search --onlyvisible --name "^Save As" >/dev/null'
xdotool type --delay 20 "$PWD/clip"
xdotool key Return
wait_for '! xdotool search --onlyvisible --name "^Save As" >/dev/null'
wait_for '[ $(windows) -ge 2 ]'
xdotool key Return
)",
                                  R"(
last_menu_item
wait_for 'grep -q TKeshSrvPush::StopAVI trace.txt'
wait_for '! recording_in_title'
)",
                                  "recorded clip\\.AVI: \\d+ frames, [0-9.]+ MB, [0-9.]+ s \\| playback STOP", "false"},
                    RecordingCase{"from the command line", "--record clip --resolution lo", "", "",
                                  "REC clip\\.AVI \\d+ frames, [0-9.]+ MB \\| connected", "true"}),
    test_support::NamedBy(&RecordingCase::name));

}  // namespace
