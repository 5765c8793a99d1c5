// Basic authorization against a protected simulated unit: one dialog per control however
// many channels meet a 401, the credentials on every later stream request and never on the
// playback update, rejections that are not asked again, and no secret in the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "client/base64.h"
#include "platform/core/debug_output.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/form.h"
#include "tests/integration/held_reply_relay.h"
#include "tests/integration/live_view_support.h"
#include "tests/integration/unit_log.h"

namespace {

using live_view::HeldReplyRelay;
using live_view::LiveView;
using live_view::UnitLog;
using live_view::WaitUntil;

// The trace test searches every line for this name, so it must be a word that ordinary trace
// output does not contain.
constexpr char kUser[] = "operator";
constexpr char kPassword[] = "Tide-Lamp-42";

// The log's path goes into the configuration, so the log object must exist before the unit is
// built.
unitsim::UnitConfig ProtectedUnit(const UnitLog& log) {
  unitsim::UnitConfig config;
  config.WebUser = kUser;
  config.WebPassword = kPassword;
  config.PicturesPerSecond = 20;
  config.LogPath = log.Path();
  return config;
}

std::string Encoded(const std::string& user, const std::string& password) {
  return EncodeBase64(user + ":" + password);
}

// The dialog's answer: after `first` (things that happen while it is open), the texts are
// typed and the button clicked.
std::function<void(platform::Form&)> Answer(std::string user, std::string password, const char* button = "btnOK",
                                            std::function<void()> first = {}) {
  // Captures by value, because the script runs after Answer() has returned. Only the pointer to
  // the button name is copied, so it must be a literal or live as long; whatever `first` captures
  // by reference must outlive the dialog too.
  return [=](platform::Form& form) {
    if (first) first();
    form.Find<platform::EditBox>("User")->SetText(user);
    form.Find<platform::EditBox>("Password")->SetText(password);
    form.Find<platform::Button>(button)->Click();
  };
}

enum class Layout { Full, Quad, PictureInPicture };

// A control pointed at a protected unit whose requests are logged; dialogs are scripted.
struct ProtectedView {
  explicit ProtectedView(Layout layout = Layout::Full) : view(ProtectedUnit(log)) {
    if (layout == Layout::Quad) view.control.SetQuadMode(true);
    if (layout == Layout::PictureInPicture) view.control.SetMultiMode(MultiScreenEnum::PinP);
    // Serves both as the number of panes to check and as the number of requests one connection is
    // expected to make.
    channels = layout == Layout::Quad ? 4 : layout == Layout::PictureInPicture ? 2 : 1;
  }
  // Runs before any member is destroyed, so the session ends while the unit, the scripted dialogs
  // and the log still exist.
  ~ProtectedView() { view.control.Disconnect(); }

  bool AllPanesShow(int pictures) const {
    for (int i = 0; i < channels; ++i)
      if (!view.PaneShows(i, pictures)) return false;
    return true;
  }
  // Looks at channels 0 to count - 1 only, so a test can leave out a channel whose reply is being
  // held back.
  bool ChannelsClosedByTheUnit(int count) const {
    for (int n = 0; n < count; ++n)
      if (view.Data().StatusText[n] != "Disconnecting host") return false;
    return true;
  }
  // Counts whole-line matches, not substrings. The lines say whether authorization was present,
  // not what it contained.
  int LogLines(const std::string& line) const {
    const auto lines = log.Lines();
    return int(std::count(lines.begin(), lines.end(), line));
  }

  // Declared before view because the constructor builds view from this log's path; members are
  // initialized in declaration order.
  UnitLog log;
  platform::ScriptedDialogs dialogs;
  LiveView view;
  int channels = 1;
};

TEST(Credentials, EveryLayoutAsksOnceAndShowsPicturesOnEveryChannel) {
  for (const Layout layout : {Layout::Full, Layout::Quad, Layout::PictureInPicture}) {
    ProtectedView rig(layout);
    SCOPED_TRACE(rig.channels);
    // Queued before Connect(), since the dialog opens in the middle of the wait that follows.
    rig.dialogs.ModalScripts.push_back(Answer(kUser, kPassword));
    ASSERT_TRUE(rig.view.control.Connect());
    ASSERT_TRUE(WaitUntil([&] { return rig.AllPanesShow(2); }));
    EXPECT_EQ(rig.dialogs.ModalFormsShown(), 1);
    EXPECT_EQ(rig.view.Data().Credentials, Encoded(kUser, kPassword));

    // Requests sent before the dialog went without; every one since carries the credentials.
    const int absent = rig.LogLines("Authorization: absent");
    const int present = rig.LogLines("Authorization: present");
    // At least one, not an exact number: how many channels send their first request before the
    // dialog is answered depends on timing.
    EXPECT_GE(absent, 1);
    EXPECT_GE(present, rig.channels);
    // Each request logs exactly one authorization line. Four quad requests without credentials and
    // four with them must make eight requests.
    EXPECT_EQ(absent + present, int(rig.log.Requests().size()));
    rig.view.control.Disconnect();
    ASSERT_TRUE(rig.view.control.Connect());
    // Reconnecting adds one credentialed request per channel: a quad with 4 goes to 8, while the
    // count without credentials stays put.
    ASSERT_TRUE(WaitUntil([&] { return rig.LogLines("Authorization: present") == present + rig.channels; }));
    EXPECT_EQ(rig.LogLines("Authorization: absent"), absent);
    EXPECT_EQ(rig.dialogs.ModalFormsShown(), 1) << "credentials outlive a connection";
  }
}

TEST(Credentials, RefusedCredentialsAreNotAskedAgainAndTheChannelEnds) {
  struct Case {
    const char* name;
    std::function<void(platform::Form&)> script;  // none: the close box
    std::string stored;
  };
  const Case cases[] = {
      {"wrong password", Answer(kUser, "guess"), Encoded(kUser, "guess")},
      {"Cancel", Answer(kUser, kPassword, "btnCancel"), "Og=="},
      {"close box", nullptr, "Og=="},
  };
  // Cancel and the close box must leave the same stored value, although the Cancel script types
  // the right texts first. In all three cases one more request goes out with an authorization
  // header.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtectedView rig;
    if (c.script) rig.dialogs.ModalScripts.push_back(c.script);
    ASSERT_TRUE(rig.view.control.Connect());
    ASSERT_TRUE(WaitUntil([&] {
      return rig.LogLines("Authorization: present") == 1 && rig.ChannelsClosedByTheUnit(1);
    }));
    EXPECT_EQ(rig.view.Data().Credentials, c.stored);
    EXPECT_EQ(rig.view.Data().ChannelState[0], 0);
    // This wait is meant to time out. The first request and its one retry make two, so a third
    // would end it early. It costs 700 ms per case, about two seconds in all.
    EXPECT_FALSE(WaitUntil([&] { return rig.log.Requests().size() > 2; }, 700)) << "no further attempt";
    EXPECT_EQ(rig.dialogs.ModalFormsShown(), 1);
    EXPECT_EQ(rig.view.Pane(0).PicturesShown(), 0);
  }
}

TEST(Credentials, TooLongAnEntryIsAskedAgainAtTheNext401) {
  ProtectedView rig;
  // 40 and 20 characters are refused with a message and nothing is stored, so the retry meets
  // another 401 and opens a second dialog, which takes the next script in the queue.
  rig.dialogs.ModalScripts.push_back(Answer(std::string(40, 'u'), std::string(20, 'p')));
  rig.dialogs.ModalScripts.push_back(Answer(kUser, kPassword));
  ASSERT_TRUE(rig.view.control.Connect());
  ASSERT_TRUE(WaitUntil([&] { return rig.AllPanesShow(1); }));
  EXPECT_EQ(rig.dialogs.ModalFormsShown(), 2);
  EXPECT_EQ(rig.dialogs.Messages(), std::vector<std::string>{"User Name and Password to Long"});
  EXPECT_EQ(rig.LogLines("Authorization: absent"), 2) << "the second try went without authorization";
}

TEST(Credentials, FourQuad401sWhileTheDialogIsOpenAllReconnectWithItsAnswer) {
  ProtectedView rig(Layout::Quad);
  bool allMetTheir401 = false;
  rig.dialogs.ModalScripts.push_back(Answer(kUser, kPassword, "btnOK", [&] {
    // Waiting inside the script keeps the dialog open until all four channels have been closed by
    // the unit.
    allMetTheir401 = WaitUntil([&] { return rig.ChannelsClosedByTheUnit(4); });
  }));
  ASSERT_TRUE(rig.view.control.Connect());
  ASSERT_TRUE(WaitUntil([&] { return rig.AllPanesShow(2); }));
  // Shows that the overlap really happened; without it the test could pass with the 401s arriving
  // one after another.
  EXPECT_TRUE(allMetTheir401);
  EXPECT_EQ(rig.dialogs.ModalFormsShown(), 1);
  EXPECT_EQ(rig.LogLines("Authorization: absent"), 4);
}

TEST(Credentials, A401ToARequestSentBeforeTheCredentialsWereStoredReconnectsWithThem) {
  ProtectedView rig(Layout::Quad);
  // The unit's answer to pane 3's first request (camera 4, no credentials) is held back.
  HeldReplyRelay relay(rig.view.unit.HttpPort(), [](const std::string& head) {
    // The second condition lets the retry through, since that one carries the header. The "&"
    // stops the match at camera 4, so 40 or 41 would not fit.
    return head.find("camera=4&") != std::string::npos && head.find("Authorization:") == std::string::npos;
  });
  // Must precede Connect(), so that every channel goes through the relay instead of straight to
  // the unit.
  rig.view.control.SetWebPort(relay.Port());
  bool pane3Held = false;
  rig.dialogs.ModalScripts.push_back(Answer(kUser, kPassword, "btnOK", [&] {
    // The dialog is answered only once panes 0 to 2 have met their 401 and pane 3's reply is in
    // the relay's hands.
    pane3Held = WaitUntil([&] { return rig.ChannelsClosedByTheUnit(3) && relay.Holding() == 1; });
  }));
  ASSERT_TRUE(rig.view.control.Connect());
  ASSERT_TRUE(WaitUntil([&] { return rig.view.PaneShows(0, 1) && rig.view.PaneShows(1, 1) && rig.view.PaneShows(2, 1); }));
  EXPECT_TRUE(pane3Held);
  EXPECT_EQ(rig.view.Pane(3).PicturesShown(), 0);

  relay.Release();  // its 401 arrives now, after the credentials were stored
  EXPECT_TRUE(WaitUntil([&] { return rig.view.PaneShows(3, 2); }));
  // The late 401 must be met with the credentials already stored, not with a second dialog.
  EXPECT_EQ(rig.dialogs.ModalFormsShown(), 1);
}

TEST(Credentials, ThePlaybackUpdateNeverCarriesThem) {
  ProtectedView rig;
  rig.dialogs.ModalScripts.push_back(Answer(kUser, kPassword));
  rig.view.control.SetPlaybackMode(true);
  ASSERT_TRUE(rig.view.control.Connect());
  ASSERT_TRUE(WaitUntil([&] { return rig.AllPanesShow(1); }));
  rig.view.control.SetPlayControl(PlayControlEnum::PLAY);
  ASSERT_TRUE(WaitUntil([&] {
    const auto requests = rig.log.Requests();
    return !requests.empty() && requests.back().starts_with("GET /update_playback.cgi");
  }));
  // The request line can reach the log before its authorization line, so this waits for the
  // latter. It also ensures that the update is not the last line, which the step back below relies
  // on.
  ASSERT_TRUE(WaitUntil([&] { return rig.log.Lines().back() == "Authorization: absent"; }));
  const auto lines = rig.log.Lines();
  const auto update = std::find_if(lines.rbegin(), lines.rend(),
                                   [](const std::string& l) { return l.starts_with("GET /update_playback.cgi"); });
  ASSERT_NE(update, lines.rend());
  // The iterator runs backwards, so one less is the line that follows the update in the log.
  EXPECT_EQ(*(update - 1), "Authorization: absent");
}

TEST(Credentials, NoSecretInTheTraceOfAWholeSession) {
  // Declared outside the block so that the capture also covers the disconnect and teardown at the
  // block's end.
  platform::DebugCapture trace;
  {
    ProtectedView rig(Layout::Quad);
    rig.dialogs.ModalScripts.push_back(Answer(kUser, kPassword));
    ASSERT_TRUE(rig.view.control.Connect());
    ASSERT_TRUE(WaitUntil([&] { return rig.AllPanesShow(2); }));
    rig.view.control.SetPlaybackMode(true);
    // Called directly rather than waiting for the timer to fire.
    rig.view.control.OnConnectionTimer();
    const int shown = rig.view.Pane(0).PicturesShown();
    // Counts from the pictures already shown: with 2 so far it waits for 4, so the pane must have
    // gone on receiving after the switch to playback.
    ASSERT_TRUE(WaitUntil([&] { return rig.view.PaneShows(0, shown + 2); }));
    rig.view.control.Goto("12:30:05", "24/12/2003", true);
    for (const std::string& line : rig.log.Lines()) {
      EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
      EXPECT_EQ(line.find(Encoded(kUser, kPassword)), std::string::npos) << line;
    }
  }
  const auto lines = trace.Lines();
  // Guards against an empty capture, which would let the loop below pass without checking
  // anything.
  ASSERT_GT(lines.size(), 100u);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(kUser), std::string::npos) << line;
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    EXPECT_EQ(line.find(Encoded(kUser, kPassword)), std::string::npos) << line;
  }
}

}  // namespace
