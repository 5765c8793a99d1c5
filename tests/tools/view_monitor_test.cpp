// What pushcam-view tells of a view, against peers on loopback that fail in one way each: the
// problem in words, the state with the channels that have pictures, the notice of a pane
// without a picture, the quiet time counted from the last picture, and the reconnection
// standing still while the user is asked for a password.
#include "tools/pushcam_view/view_monitor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "client/base64.h"
#include "client/server_push_client.h"
#include "control/kesh_srv_push.h"
#include "platform/core/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/form.h"
#include "platform/gui/image_view.h"
#include "tests/support/case_names.h"
#include "tests/support/credentials_dialog.h"
#include "tests/support/free_port.h"
#include "tests/support/scripted_web_peer.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

using test_support::PeerScript;
using test_support::ScriptedWebPeer;
using Clock = ViewMonitor::Clock;

constexpr int kWaitMs = 15000;

// A control in a window, connected to the port, and the program's watch of it.
struct MonitorRig {
  explicit MonitorRig(std::uint16_t port, bool quad = false, int reconnectSeconds = 5)
      : monitor(control, true, reconnectSeconds) {
    form.SetClientSize(800, 600);
    control.SetBounds(0, 0, 800, 600);
    control.SetURL("127.0.0.1");
    control.SetWebPort(port);
    control.SetQuadMode(quad);
    control.Connect();
  }
  ~MonitorRig() { control.Disconnect(); }

  // Processes events, checking the view as the window does, until done.
  bool RunUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs) {
    return platform::ProcessEventsUntil(
        [&] {
          monitor.Check(Clock::now());
          return done();
        },
        timeoutMs);
  }
  // The check as it comes that many seconds from now, with nothing new from the unit meanwhile.
  void CheckLater(double seconds) { monitor.Check(Clock::now() + std::chrono::milliseconds(long(seconds * 1000))); }
  const platform::ImageView& Pane(int i) const { return *control.Data.Panes.ImageDisplay[i]; }
  std::string Unit() const { return "the unit 127.0.0.1:" + std::to_string(control.GetWebPort()); }

  platform::Form form;
  TKeshSrvPush control{nullptr, &form};
  ViewMonitor monitor;
};

PeerScript Answering(std::string head, std::vector<std::uint8_t> picture = {}, int pictures = -1) {
  PeerScript script;
  script.Head = std::move(head);
  script.Picture = std::move(picture);
  script.Pictures = pictures;
  return script;
}

const std::string kOk = PeerScript().Head;

// Each peer's failure as the program words it. {unit} stands for "the unit 127.0.0.1:PORT".
struct StateCase {
  const char* name;
  std::function<PeerScript()> script;  // none: nothing listens on the port
  bool quad;
  // The view has shown what it will show; then it is checked that many seconds later.
  std::function<bool(const MonitorRig&)> settled;
  double quietSeconds;
  const char* problem;
  const char* state;  // null: not checked (a countdown)
  int notedPane;
  const char* paneNotice;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

std::string Expand(std::string text, const std::string& unit) {
  if (const auto at = text.find("{unit}"); at != std::string::npos) text.replace(at, 6, unit);
  return text;
}

bool ChannelStatus(const MonitorRig& rig, int n, const char* status) { return rig.control.Data.StatusText[n] == status; }
bool Undecodable(const MonitorRig& rig, int pictures) {
  return rig.control.CounterTotals().Channel(0).Undecodable >= std::uint64_t(pictures);
}

class ViewState : public testing::TestWithParam<StateCase> {};

TEST_P(ViewState, NamesWhatStandsInTheWayAndShowsItInThePane) {
  const StateCase& c = GetParam();
  std::unique_ptr<ScriptedWebPeer> peer;
  if (c.script) peer = std::make_unique<ScriptedWebPeer>(c.script());
  MonitorRig rig(peer ? peer->Port() : FreeLoopbackPort(), c.quad);
  ASSERT_TRUE(rig.RunUntil([&] { return c.settled(rig); })) << rig.monitor.StatusLine();
  rig.CheckLater(c.quietSeconds);

  const std::string problem = Expand(c.problem, rig.Unit());
  EXPECT_EQ(rig.monitor.Problem(), problem) << rig.monitor.StatusLine();
  if (!problem.empty()) {
    EXPECT_NE(rig.monitor.StatusLine().find(problem), std::string::npos);
  }
  if (c.state) {
    EXPECT_EQ(rig.monitor.State(), c.state);
  }
  EXPECT_EQ(rig.monitor.PaneNotice(c.notedPane), c.paneNotice);
}

INSTANTIATE_TEST_SUITE_P(
    ViewMonitor, ViewState,
    testing::Values(
        StateCase{"refused connection", {}, false, [](const MonitorRig& r) { return ChannelStatus(r, 0, "Socket Error"); },
                  0, "{unit} refuses connections", nullptr, 0, "the unit refuses connections"},
        StateCase{"404 without pictures", [] { return Answering("HTTP/1.0 404 Not Found\r\n\r\n"); }, false,
                  [](const MonitorRig& r) { return r.control.GetClient()->GetReplyStatus(0) == ResponseStatus::Other; },
                  3, "the unit answered 404 Not Found for camera 1", "connected", 0, "the unit answered 404 Not Found"},
        StateCase{"404 with pictures", [] { return Answering("HTTP/1.0 404 Not Found\r\n\r\n", test_support::PlainPicture()); },
                  false, [](const MonitorRig& r) { return r.Pane(0).PicturesShown() >= 3; }, 0, "", "connected", 0, ""},
        StateCase{"pictures without a status line", [] { return Answering("", test_support::PlainPicture()); }, false,
                  [](const MonitorRig& r) { return r.Pane(0).PicturesShown() >= 3; }, 0, "", "connected", 0, ""},
        StateCase{"pictures too large",
                  [] { return Answering(kOk, test_support::PictureDeclaring(65500, 65500)); }, false,
                  [](const MonitorRig& r) { return Undecodable(r, 3); }, 3, "pictures of 65500 \xD7 65500 cannot be shown",
                  "connected", 0, "pictures of 65500 \xD7 65500 cannot be shown"},
        StateCase{"stopped after pictures", [] { return Answering(kOk, test_support::PlainPicture(), 3); }, false,
                  [](const MonitorRig& r) { return r.Pane(0).PicturesShown() >= 3; }, 3, "{unit} stopped sending",
                  "connected", 0, ""}),
    test_support::NamedBy(&StateCase::name));

// The server answers whichever channel comes first and leaves the others waiting; in real time,
// the one channel's pictures go on while the others stay quiet.
TEST(ViewMonitor, QuadAgainstAServerOfOneClientCountsTheChannelsWithPictures) {
  PeerScript script = Answering(kOk, test_support::PlainPicture());
  script.MostClients = 1;
  ScriptedWebPeer peer(script);
  MonitorRig rig(peer.Port(), true);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.monitor.State() == "connected 1 of 4"; })) << rig.monitor.StatusLine();
  EXPECT_NE(rig.monitor.Title().find(" - connected 1 of 4"), std::string::npos) << rig.monitor.Title();
  int waiting = -1;
  for (int n = 3; n >= 0; --n) {
    if (rig.Pane(n).PicturesShown() > 0) {
      EXPECT_EQ(rig.monitor.PaneNotice(n), "");
      continue;
    }
    waiting = n;
    const std::string problem = rig.Unit() + " sends no pictures of camera " + std::to_string(n + 1);
    EXPECT_EQ(rig.monitor.ChannelProblem(n), problem);
    EXPECT_EQ(rig.monitor.PaneNotice(n), "no signal");
  }
  EXPECT_EQ(rig.monitor.Problem(), rig.monitor.ChannelProblem(waiting)) << "the first channel without pictures";
}

TEST(ViewMonitor, APaneWithoutAPictureSaysSoUntilOneComes) {
  ScriptedWebPeer peer(Answering(kOk, test_support::PlainPicture()));
  MonitorRig rig(peer.Port());
  EXPECT_EQ(rig.monitor.PaneNotice(0), "connecting to 127.0.0.1:" + std::to_string(peer.Port()));
  EXPECT_EQ(rig.monitor.PaneNotice(1), "") << "outside the layout";
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Pane(0).PicturesShown() >= 1; }));
  EXPECT_EQ(rig.monitor.PaneNotice(0), "");
}

// The unit shows pictures, then goes away for good: the program reconnects, and meets a port
// that refuses. The quiet time still counts from the last picture.
TEST(ViewMonitor, AUnitThatWorkedAndWentAwayIsNamedAndTheQuietTimeCountsFromItsLastPicture) {
  auto peer = std::make_unique<ScriptedWebPeer>(Answering(kOk, test_support::PlainPicture(), 3));
  MonitorRig rig(peer->Port(), false, 1);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Pane(0).PicturesShown() >= 3; }));
  peer.reset();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.monitor.Reconnections() >= 2 && ChannelStatus(rig, 0, "Socket Error"); }))
      << rig.monitor.StatusLine();
  EXPECT_EQ(rig.monitor.Problem(), rig.Unit() + " refuses connections");
  const int quiet = int(rig.monitor.SecondsSincePicture());
  EXPECT_GE(quiet, 3) << "1 s, then 2 s to the second reconnection";
  EXPECT_EQ(rig.monitor.ChannelLine(0), "Socket Error, no pictures for " + std::to_string(quiet) + " s");
}

// The unit asks for a password; the user takes three seconds over the dialog and cancels.
TEST(ViewMonitor, TheReconnectionStandsStillWhileTheUserIsAskedForThePassword) {
  PeerScript script = Answering("HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"unit\"\r\n\r\n");
  script.CloseAfterPictures = true;
  ScriptedWebPeer peer(script);
  platform::ScriptedDialogs dialogs;
  MonitorRig rig(peer.Port(), false, 1);
  std::vector<std::string> states, notices;
  int reconnectionsWhileAsked = -1;
  dialogs.ModalScripts.push_back([&](platform::Form& form) {
    platform::ProcessEventsUntil(
        [&] {
          rig.monitor.Check(Clock::now());
          states.push_back(rig.monitor.State());
          notices.push_back(rig.monitor.PaneNotice(0));
          return false;
        },
        3000);
    reconnectionsWhileAsked = rig.monitor.Reconnections();
    form.Find<platform::Button>("btnCancel")->Click();
  });
  ASSERT_TRUE(rig.RunUntil([&] { return dialogs.ModalFormsShown() == 1 && reconnectionsWhileAsked >= 0; }));
  EXPECT_EQ(reconnectionsWhileAsked, 0);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back(), "waiting for the password");
  EXPECT_EQ(notices.back(), "waiting for the password");
  // Cancel stores a lone colon, which the unit refuses.
  EXPECT_TRUE(rig.RunUntil([&] { return rig.monitor.CredentialsRefused(); })) << rig.monitor.StatusLine();
}

// Wrong credentials are refused; logging in again clears them, the dialog comes back, and the
// right ones bring the pictures.
TEST(ViewMonitor, LogInAgainAsksAnewAfterARefusal) {
  unitsim::UnitConfig config;
  config.WebUser = "gate";
  config.WebPassword = "yard";
  unitsim::SimulatedUnit unit(config);
  unit.Start();
  platform::ScriptedDialogs dialogs;
  dialogs.ModalScripts.push_back(test_support::TypeCredentials("gate", "shed"));
  MonitorRig rig(unit.HttpPort());
  ASSERT_TRUE(rig.RunUntil([&] { return rig.monitor.CredentialsRefused(); })) << rig.monitor.StatusLine();
  EXPECT_EQ(rig.monitor.Problem(), "the unit refused the user name and password");

  dialogs.ModalScripts.push_back(test_support::TypeCredentials("gate", "yard"));
  rig.monitor.LogInAgain();
  EXPECT_FALSE(rig.monitor.CredentialsRefused());
  EXPECT_TRUE(rig.control.Data.Credentials.empty());
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Pane(0).PicturesShown() >= 1; })) << rig.monitor.StatusLine();
  EXPECT_EQ(dialogs.ModalFormsShown(), 2);
  EXPECT_EQ(rig.control.Data.Credentials, EncodeBase64("gate:yard"));
  EXPECT_EQ(rig.monitor.Problem(), "");
}

}  // namespace
