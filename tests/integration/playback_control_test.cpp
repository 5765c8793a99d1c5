// Steering a replay against the simulated unit in each request dialect: updates on the running
// connection for QUILLON and QUILLONLITE, a reconnection for TALMOR, go-to moments that move
// the unit's recorded time, and commands kept until a playback stream runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "client/server_push_client.h"
#include "platform/core/debug_output.h"
#include "platform/core/error.h"
#include "platform/core/locale_formats.h"
#include "platform/gui/panel.h"
#include "tests/integration/live_view_support.h"
#include "tests/integration/unit_log.h"

namespace {

using live_view::LiveView;
using live_view::UnitLog;
using live_view::WaitUntil;

// One way of asking the unit for pictures, told to both sides: unit is what the simulated unit
// answers to, cgiType what the control sends. The two must name the same dialect for the requests
// to fit.
struct Dialect {
  const char* name;
  unitsim::Dialect unit;
  CGITypeEnum cgiType;
};
// QUILLON stays first: the tests that use kDialects[0] look for its update_playback.cgi and
// playback.cgi requests.
const Dialect kDialects[] = {
    {"QUILLON", unitsim::Dialect::Quillon, CGITypeEnum::QUILLON},
    {"QUILLONLITE", unitsim::Dialect::QuillonLite, CGITypeEnum::QUILLONLITE},
    {"TALMOR", unitsim::Dialect::Talmor, CGITypeEnum::TALMOR},
};

// Footers as "13:05:59 25/12/2003" whatever the machine's settings.
class FixedLocale {
 public:
  // The default LocaleFormats applies until the destructor clears it, so the object has to live as
  // long as footers are read.
  FixedLocale() { platform::SetUserLocaleOverride(platform::LocaleFormats{}); }
  ~FixedLocale() { platform::ClearUserLocaleOverride(); }
};

// The configuration points the unit at the log's file, so the log has to exist before the unit. At
// 20 pictures a second a new one is due every 50 ms, which keeps the waits short.
unitsim::UnitConfig LoggingUnit(unitsim::Dialect dialect, const UnitLog& log) {
  unitsim::UnitConfig config;
  config.RequestDialect = dialect;
  config.PicturesPerSecond = 20;
  config.LogPath = log.Path();
  return config;
}

// A control in playback mode for a unit of one dialect; Connect is left to the test.
struct PlaybackRig {
  // The unit's configuration is built from log, which is declared before view and so already
  // exists here. Dialect and mode are set ahead of Connect, so that they hold for the first stream
  // request.
  explicit PlaybackRig(const Dialect& dialect, bool playback = true)
      : view(LoggingUnit(dialect.unit, log)) {
    view.control.SetCGIType(dialect.cgiType);
    if (playback) view.control.SetPlaybackMode(true);
  }
  // The body runs before the members are destroyed, so the connection ends while the unit, the
  // locale and the log still exist.
  ~PlaybackRig() { view.control.Disconnect(); }

  bool ConnectAndShow() { return view.control.Connect() && WaitUntil([&] { return view.PaneShows(0, 1); }); }
  // Matches by substring and reads the log anew at each call, so it can be polled. The part has to
  // be long enough to fit only the request that is meant.
  int RequestsWith(const std::string& part) const {
    const auto requests = log.Requests();
    return int(std::count_if(requests.begin(), requests.end(),
                             [&](const std::string& r) { return r.find(part) != std::string::npos; }));
  }
  bool WaitForRequestWith(const std::string& part) {
    return WaitUntil([&] { return RequestsWith(part) > 0; });
  }

  UnitLog log;
  FixedLocale locale;
  LiveView view;
};

int CountLines(const platform::DebugCapture& capture, const std::string& line) {
  const auto lines = capture.Lines();
  return int(std::count(lines.begin(), lines.end(), line));
}

// The request that carries a command of channel 0: the newer dialect's update, or the replay
// request the older ones use both to update and to stream.
std::string CommandRequest(CGITypeEnum type, int session, const std::string& verb) {
  if (type == CGITypeEnum::QUILLON)
    return "GET /update_playback.cgi?camera=1&session=" + std::to_string(session) + "&mode=" + verb + " HTTP/1.0";
  // Session 7 with PLAY gives cam=1&id=7&control=PLAY&Dummy=8: the last number is the session plus
  // one.
  return "GET /replay_pic.cgi?cam=1&id=" + std::to_string(session) + "&control=" + verb +
         "&Dummy=" + std::to_string(session + 1) + " HTTP/1.0";
}

TEST(PlaybackSteering, PlayControlUpdatesTheRunningReplayOrReconnectsForTalmor) {
  for (const Dialect& dialect : kDialects) {
    SCOPED_TRACE(dialect.name);
    const bool talmor = dialect.cgiType == CGITypeEnum::TALMOR;
    PlaybackRig rig(dialect);
    ASSERT_TRUE(rig.ConnectAndShow());
    const TServerPushClient* client = rig.view.control.GetClient();
    // Taken before the command: the expected request carries this number in every dialect, also
    // after TALMOR has reconnected.
    const int session = rig.view.Data().Settings.Session[0];

    platform::DebugCapture capture;
    rig.view.control.SetPlayControl(PlayControlEnum::PLAY);
    EXPECT_TRUE(capture.Contains("TKeshSrvPush::SetPlayControl 1"));
    EXPECT_EQ(rig.view.control.GetPlayControl(), PlayControlEnum::PLAY);
    if (talmor) {
      // TALMOR drops its client at once and gets a new one only at the timer tick, which the test
      // makes itself rather than wait for.
      EXPECT_EQ(rig.view.control.GetClient(), nullptr);
      EXPECT_EQ(CountLines(capture, "TServerPushClient::DSUpdatePlayback"), 0);
      rig.view.control.OnConnectionTimer();  // one tick
      ASSERT_NE(rig.view.control.GetClient(), nullptr);
    } else {
      EXPECT_EQ(rig.view.control.GetClient(), client) << "the stream keeps its connection";
      EXPECT_EQ(CountLines(capture, "TServerPushClient::DSUpdatePlayback"), 1);
      EXPECT_FALSE(capture.Contains("TKeshSrvPush::Disconnect"));
    }
    EXPECT_EQ(rig.view.Data().Settings.PlayControl, std::uint8_t(PlayControlEnum::PLAY));
    const std::string expected = CommandRequest(dialect.cgiType, session, "PLAY");
    ASSERT_TRUE(rig.WaitForRequestWith(expected));
    // Counted only after the expected request has arrived. An update and a reconnection for the
    // same command would make it three.
    EXPECT_EQ(rig.log.Requests().size(), 2u) << "the first stream request and one for the command";
    EXPECT_EQ(rig.RequestsWith(expected), 1);
  }
}

TEST(PlaybackSteering, AValueWithoutAVerbIsRefusedBeforeAnythingIsSent) {
  for (const Dialect& dialect : kDialects) {
    SCOPED_TRACE(dialect.name);
    PlaybackRig rig(dialect);
    ASSERT_TRUE(rig.ConnectAndShow());
    const TServerPushClient* client = rig.view.control.GetClient();
    const int session = rig.view.Data().Settings.Session[0];
    // 6 is the go-to, and 7 has no verb. The error comes before the value is stored: the control
    // still reads STOP, as it did from the start.
    EXPECT_THROW(rig.view.control.SetPlayControl(PlayControlEnum(7)), platform::Error);
    EXPECT_EQ(rig.view.control.GetPlayControl(), PlayControlEnum::STOP);
    EXPECT_EQ(rig.view.control.GetClient(), client) << "no reconnection either";
    // A command given after it is the first to reach the unit.
    rig.view.control.SetPlayControl(PlayControlEnum::PLAY);
    if (dialect.cgiType == CGITypeEnum::TALMOR) rig.view.control.OnConnectionTimer();
    const std::string expected = CommandRequest(dialect.cgiType, session, "PLAY");
    ASSERT_TRUE(rig.WaitForRequestWith(expected));
    EXPECT_EQ(rig.log.Requests().size(), 2u) << "the first stream request and the one for PLAY";
  }
}

TEST(PlaybackSteering, GotoMovesTheUnitsRecordedTimeAndPlaysOn) {
  // Accepts 12:30:05 to 12:30:19, since the recorded time runs on while the test waits for the
  // footer.
  const std::regex atTheGotoMoment(R"(12:30:(0[5-9]|1\d) 24/12/2003)");
  for (const Dialect& dialect : kDialects) {
    SCOPED_TRACE(dialect.name);
    PlaybackRig rig(dialect);
    ASSERT_TRUE(rig.ConnectAndShow());
    // The last argument chooses what follows the jump: true leaves PLAY in the record, false
    // leaves STOP, as in the next test.
    rig.view.control.Goto("12:30:05", "24/12/2003", true);
    EXPECT_EQ(rig.view.control.GetLastGotoTime(), "12:30:05");
    // The date is kept with colons in place of slashes, the form in which the requests carry it
    // after the time.
    EXPECT_EQ(rig.view.control.GetLastGotoDate(), "24:12:2003");
    EXPECT_TRUE(rig.view.control.GetLastGotoMode());
    EXPECT_EQ(int(rig.view.control.GetPlayControl()), 6);
    if (dialect.cgiType == CGITypeEnum::TALMOR) {
      EXPECT_EQ(rig.view.control.GetClient(), nullptr);
      rig.view.control.OnConnectionTimer();
    }
    const platform::Panel& footer = *rig.view.Data().Panes.ImageFooter[0];
    EXPECT_TRUE(WaitUntil([&] { return std::regex_match(footer.Caption(), atTheGotoMoment); })) << footer.Caption();
    // Sent once: the record carries the plain command now, the control still the go-to.
    EXPECT_EQ(rig.view.Data().Settings.PlayControl, std::uint8_t(PlayControlEnum::PLAY));
    EXPECT_EQ(rig.view.control.GetPlayControl(), GOTO);
  }
}

TEST(PlaybackSteering, AReconnectionInPlaybackStartsWithTheSameGoto) {
  PlaybackRig rig(kDialects[0]);
  ASSERT_TRUE(rig.ConnectAndShow());
  rig.view.control.Goto("12:30:05", "24/12/2003", false);
  EXPECT_EQ(rig.view.Data().Settings.PlayControl, std::uint8_t(PlayControlEnum::STOP));
  ASSERT_TRUE(rig.WaitForRequestWith("/update_playback.cgi?camera=1&session=" +
                                     std::to_string(rig.view.Data().Settings.Session[0]) +
                                     "&mode=STOP&goto_time=12:30:05:24:12:2003 HTTP/1.0"));

  rig.view.control.Disconnect();
  ASSERT_TRUE(rig.view.control.Connect());
  // Connecting puts the go-to kept by the control back into the record, where STOP had replaced it
  // after the update.
  EXPECT_EQ(rig.view.Data().Settings.PlayControl, std::uint8_t(GOTO));
  // The session is read again after Connect, so the text fits whichever number the new stream
  // uses. Beginning with "GET /playback.cgi" keeps the earlier update_playback.cgi request from
  // matching.
  EXPECT_TRUE(rig.WaitForRequestWith("GET /playback.cgi?camera=1&session=" +
                                     std::to_string(rig.view.Data().Settings.Session[0]) +
                                     "&mode=STOP&goto_time=12:30:05:24:12:2003 HTTP/1.0"));
}

TEST(PlaybackSteering, CommandsWithoutAPlaybackStreamWaitForTheNextOne) {
  struct Command {
    const char* name;
    std::function<void(TKeshSrvPush&)> give;
    // Ends in HTTP/1.0 so that nothing may follow the command: FFWD must come without a goto_time.
    const char* streamRequestPart;
  };
  const Command commands[] = {
      {"FFWD", [](TKeshSrvPush& c) { c.SetPlayControl(PlayControlEnum::FFWD); }, "&mode=FFWD HTTP/1.0"},
      {"Goto", [](TKeshSrvPush& c) { c.Goto("08:15:00", "02/01/2004", false); },
       "&mode=STOP&goto_time=08:15:00:02:01:2004 HTTP/1.0"},
  };
  for (const bool live : {false, true}) {
    for (const Command& command : commands) {
      SCOPED_TRACE(std::string(command.name) + (live ? " during a live stream" : " without a client"));
      PlaybackRig rig(kDialects[0], false);
      if (live) {
        ASSERT_TRUE(rig.ConnectAndShow());
      }
      // Null in the round without a client; the comparison after the command then shows that none
      // was created.
      const TServerPushClient* client = rig.view.control.GetClient();
      platform::DebugCapture capture;
      command.give(rig.view.control);
      EXPECT_EQ(rig.view.control.GetClient(), client);
      EXPECT_FALSE(capture.Contains("TServerPushClient::DSUpdatePlayback"));
      EXPECT_FALSE(capture.Contains("TKeshSrvPush::Disconnect"));
      EXPECT_EQ(rig.view.Data().Settings.PlayControl, 0) << "only the control keeps the command";

      // A running live stream is replaced at the timer tick, whereas without a client the test has
      // to connect itself. Either way the playback request must carry the kept command.
      rig.view.control.SetPlaybackMode(true);
      if (live) {
        rig.view.control.OnConnectionTimer();
      } else {
        ASSERT_TRUE(rig.view.control.Connect());
      }
      EXPECT_TRUE(rig.WaitForRequestWith("GET /playback.cgi?camera=1&session=" +
                                         std::to_string(rig.view.Data().Settings.Session[0]) + command.streamRequestPart));
    }
  }
}

TEST(PlaybackSteering, AFailedUpdateRaisesAClearErrorAndKeepsTheStream) {
  struct Command {
    const char* name;
    std::function<void(TKeshSrvPush&)> give;
    std::function<bool(const TKeshSrvPush&)> stored;
  };
  const Command commands[] = {
      {"SetPlayControl", [](auto& c) { c.SetPlayControl(PlayControlEnum::RWND); },
       [](auto& c) { return c.GetPlayControl() == PlayControlEnum::RWND; }},
      {"Goto", [](auto& c) { c.Goto("12:30:05", "24/12/2003", true); },
       [](auto& c) { return c.GetPlayControl() == GOTO && c.GetLastGotoTime() == "12:30:05"; }},
      {"SetPlayCamNum", [](auto& c) { c.SetPlayCamNum(5); }, [](auto& c) { return c.GetPlayCamNum() == 5; }},
  };
  for (const Command& command : commands) {
    SCOPED_TRACE(command.name);
    PlaybackRig rig(kDialects[0]);
    ASSERT_TRUE(rig.ConnectAndShow());
    const TServerPushClient* client = rig.view.control.GetClient();
    // Stopped only after the stream is up, so the control has a client and tries the update, which
    // then finds no unit.
    rig.view.unit.Stop();
    try {
      command.give(rig.view.control);
      // Reached only if the command returns normally. It marks the test as failed but lets the
      // remaining checks and commands run.
      ADD_FAILURE() << "no error raised";
    } catch (const platform::Error& error) {
      EXPECT_TRUE(error.Message().starts_with("The playback update did not reach the unit: ")) << error.Message();
    }
    // Unlike a value without a verb, a valid one is stored even when sending it fails, and the
    // client object stays the same.
    EXPECT_TRUE(command.stored(rig.view.control));
    EXPECT_EQ(rig.view.control.GetClient(), client);
  }
}

}  // namespace
