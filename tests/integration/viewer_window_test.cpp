// pushcam-view in a real window on a virtual X server (Xvfb), driven by real input events
// (xdotool): a right click opens the control's menu, a click selects a pane, a double click on
// a header strip switches the statistics line on, F11 goes full screen.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/integration/viewer_program_support.h"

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

}  // namespace
