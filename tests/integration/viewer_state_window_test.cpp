// pushcam-view tells the state of its view in a real window under a window manager (openbox,
// for the focus that keys and the credentials dialog need), driven by real input (xdotool):
// the unit refuses the command line's password, Ctrl+L brings the real credentials dialog, the
// user types the right one, pictures come; in full screen the unit goes away and the state
// shows over the picture.
#include <gtest/gtest.h>

#include <string>

#include "tests/integration/viewer_program_support.h"
#include "tests/support/free_port.h"

namespace {

using namespace viewer_program;

const std::string kScript = StartVirtualScreen("$wm $unit") + R"(
openbox --sm-disable & wm=$!
"$UNITSIM" --http-port $PORT --user gate --password yard & unit=$!
sleep 1
"$VIEWER" --url 127.0.0.1 --port $PORT --user gate --password shed --reconnect 1 --seconds 40 --report r.json \
  --screenshot s.png & viewer=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^pushcam-view' | head -1)
sleep 2
xdotool windowactivate --sync $window key ctrl+l
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Authenification$' | head -1)
xdotool windowactivate --sync $dialog type gate
xdotool key Tab
xdotool type yard
xdotool key Tab Tab space
sleep 2
xdotool windowactivate --sync $window key F11
sleep 1
kill $unit
wait $unit || true
sleep 2.5
kill -TERM $viewer
wait $viewer
)";

TEST(ViewerStateWindow, LogInAgainByCtrlLThenTheStateOverTheFullScreenPicture) {
  Folder folder;
  const std::string script = "VIEWER='" + kViewer + "'\nUNITSIM='" + kUnitsim + "'\nPORT=" +
                             std::to_string(FreeLoopbackPort()) + "\n" + kScript;
  ASSERT_EQ(Shell(folder, script), 0) << ReadFile(folder / "run.log");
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
