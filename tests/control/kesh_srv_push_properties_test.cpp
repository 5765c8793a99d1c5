// The camera and mode properties: what each setter stores and what it does to a running
// connection, against a simulated unit on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "client/server_push_client.h"
#include "control/kesh_srv_push.h"
#include "platform/application.h"
#include "platform/debug_output.h"
#include "platform/error.h"
#include "platform/image_view.h"
#include "platform/popup_menu.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

unitsim::UnitConfig LoopbackUnit(unitsim::Dialect dialect = unitsim::Dialect::Quillon) {
  unitsim::UnitConfig config;
  config.RequestDialect = dialect;
  config.PicturesPerSecond = 10;
  return config;
}

// A control pointed at a running simulated unit; Connect is left to the test.
struct UnitAndControl {
  explicit UnitAndControl(unitsim::UnitConfig config = LoopbackUnit()) : unit(std::move(config)) {
    unit.Start();
    control.SetBounds(0, 0, 640, 480);
    control.SetURL("127.0.0.1");
    control.SetWebPort(unit.HttpPort());
  }
  unitsim::SimulatedUnit unit;
  TKeshSrvPush control{nullptr};
};

int CountLines(const platform::DebugCapture& capture, const std::string& line) {
  const auto lines = capture.Lines();
  return int(std::count(lines.begin(), lines.end(), line));
}

platform::MenuItem& MenuItem(TKeshSrvPush& control, const char* caption) {
  return *control.Data.Panes.ImageDisplay[0]->GetPopupMenu()->FindItem(caption);
}

using ControlStep = std::function<void(TKeshSrvPush&)>;

TEST(TKeshSrvPushConnectedSetters, ReconnectWithTheNewSettingsAtTheNextTimerTick) {
  unitsim::SimulatedUnit otherUnit(LoopbackUnit());
  otherUnit.Start();
  const std::uint16_t otherPort = otherUnit.HttpPort();
  struct Case {
    const char* name;
    ControlStep layout;  // before Connect
    ControlStep change;
    std::function<void(const TConnectionRecord&)> check;  // on the new connection
  };
  const ControlStep full = [](TKeshSrvPush&) {};
  const ControlStep quad = [](TKeshSrvPush& c) { c.SetQuadMode(true); };
  const ControlStep nine = [](TKeshSrvPush& c) { c.SetMultiMode(MultiScreenEnum::Nine); };
  const Case cases[] = {
      {"URL", full, [](auto& c) { c.SetURL("localhost"); },
       [](auto& d) { EXPECT_EQ(d.Settings.Host[0], "127.0.0.1"); }},
      {"WebPort", full, [&](auto& c) { c.SetWebPort(otherPort); },
       [&](auto& d) { EXPECT_EQ(d.Settings.Port[0], otherPort); }},
      {"Resolution", quad, [](auto& c) { c.SetResolution(ResolutionEnum::Low); },
       [](auto& d) {
         for (int n = 0; n < 4; ++n) EXPECT_EQ(d.Settings.ChannelResolution[n], ResolutionEnum::Low) << n;
       }},
      {"FullCamNum in full", full, [](auto& c) { c.SetFullCamNum(3); },
       [](auto& d) { EXPECT_EQ(d.Settings.PaneCamera[0], 3); }},
      {"FullCamNum in playback", [](auto& c) { c.SetPlaybackMode(true); },
       [](auto& c) { c.SetFullCamNum(3); },
       [](auto& d) {
         EXPECT_TRUE(d.Settings.PlaybackActive);
         EXPECT_EQ(d.Settings.PaneCamera[0], 1);  // still PlayCamNum
       }},
      {"Quad3CamNum in quad", quad, [](auto& c) { c.SetQuad3CamNum(9); },
       [](auto& d) {
         EXPECT_EQ(d.Settings.LayoutKind, PaneLayout::Quad);
         EXPECT_EQ(d.Settings.PaneCamera[2], 9);
       }},
      {"Cameo9CamNum in Nine", nine, [](auto& c) { c.SetCameo9CamNum(2); },
       [](auto& d) {
         EXPECT_EQ(d.Settings.LayoutKind, PaneLayout::Nine);
         EXPECT_EQ(d.Settings.PaneCamera[8], 2);
       }},
      {"QuadMode", full, [](auto& c) { c.SetQuadMode(true); },
       [](auto& d) { EXPECT_EQ(d.Settings.LayoutKind, PaneLayout::Quad); }},
      {"MultiMode", quad, [](auto& c) { c.SetMultiMode(MultiScreenEnum::Ten); },
       [](auto& d) { EXPECT_EQ(d.Settings.LayoutKind, PaneLayout::Ten); }},
      {"PlaybackMode", full, [](auto& c) { c.SetPlaybackMode(true); },
       [](auto& d) { EXPECT_TRUE(d.Settings.PlaybackActive); }},
      {"CGIType", full, [](auto& c) { c.SetCGIType(CGITypeEnum::QUILLONLITE); },
       [](auto& d) { EXPECT_EQ(d.Settings.CGIType, CGITypeEnum::QUILLONLITE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitAndControl rig;
    c.layout(rig.control);
    ASSERT_TRUE(rig.control.Connect());
    platform::DebugCapture capture;
    c.change(rig.control);
    EXPECT_EQ(rig.control.GetClient(), nullptr);
    EXPECT_EQ(rig.control.Data.ClientExists, 0);
    EXPECT_EQ(CountLines(capture, "TKeshSrvPush::Disconnect"), 1);
    EXPECT_EQ(CountLines(capture, "TKeshSrvPush::Connect"), 0);

    rig.control.OnConnectionTimer();
    ASSERT_NE(rig.control.GetClient(), nullptr);
    EXPECT_EQ(CountLines(capture, "TKeshSrvPush::Connect"), 1);
    c.check(rig.control.Data);
  }
}

TEST(TKeshSrvPushConnectedSetters, LayoutAndStorageOnlyChangesKeepTheClient) {
  struct Case {
    const char* name;
    ControlStep layout;
    ControlStep change;
  };
  const ControlStep full = [](TKeshSrvPush&) {};
  const ControlStep quad = [](TKeshSrvPush& c) { c.SetQuadMode(true); };
  const Case cases[] = {
      {"Quad2CamNum in full", full, [](auto& c) { c.SetQuad2CamNum(5); }},
      {"Cameo4CamNum in full", full, [](auto& c) { c.SetCameo4CamNum(7); }},
      {"Cameo4CamNum in quad", quad, [](auto& c) { c.SetCameo4CamNum(7); }},
      {"FullCamNum in quad", quad, [](auto& c) { c.SetFullCamNum(6); }},
      {"PlayCamNum live", full, [](auto& c) { c.SetPlayCamNum(2); }},
      {"DisplayDetails", full, [](auto& c) { c.SetDisplayDetails(false); }},
      {"DisplayText", full, [](auto& c) { c.SetDisplayText("Closed"); }},
      {"MaxCam", full, [](auto& c) { c.SetMaxCam(4); }},
      {"ScreenMode", full, [](auto& c) { c.SetScreenMode(ScreenModeEnum::FullScreen); }},
      {"SelectedQuadrant", full, [](auto& c) { c.SetSelectedQuadrant(3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitAndControl rig;
    c.layout(rig.control);
    ASSERT_TRUE(rig.control.Connect());
    const TServerPushClient* client = rig.control.GetClient();
    platform::DebugCapture capture;
    c.change(rig.control);
    rig.control.OnConnectionTimer();
    EXPECT_EQ(rig.control.GetClient(), client);
    EXPECT_FALSE(capture.Contains("TKeshSrvPush::Disconnect"));
    EXPECT_FALSE(capture.Contains("TKeshSrvPush::Connect"));
  }
}

TEST(TKeshSrvPushConnectedSetters, SeveralChangesGiveOneDisconnectAndOneConnect) {
  UnitAndControl rig;
  ASSERT_TRUE(rig.control.Connect());
  platform::DebugCapture capture;
  rig.control.SetResolution(ResolutionEnum::Medium);
  rig.control.SetFullCamNum(4);
  rig.control.SetMultiMode(MultiScreenEnum::Six);
  rig.control.SetCameo2CamNum(8);
  EXPECT_EQ(CountLines(capture, "TKeshSrvPush::Disconnect"), 1);
  for (int tick = 0; tick < 3; ++tick) rig.control.OnConnectionTimer();
  EXPECT_EQ(CountLines(capture, "TKeshSrvPush::Connect"), 1);
  ASSERT_NE(rig.control.GetClient(), nullptr);
  EXPECT_EQ(rig.control.Data.Settings.ChannelResolution[0], ResolutionEnum::Medium);
  EXPECT_EQ(rig.control.Data.Settings.LayoutKind, PaneLayout::Six);
  EXPECT_EQ(rig.control.Data.Settings.PaneCamera[1], 8);
}

TEST(TKeshSrvPushConnectedSetters, TextEnableDropsTheConnectionForGood) {
  for (const bool reconnectPending : {false, true}) {
    SCOPED_TRACE(reconnectPending ? "with a reconnect pending" : "connected");
    UnitAndControl rig;
    ASSERT_TRUE(rig.control.Connect());
    if (reconnectPending) rig.control.SetWebPort(rig.unit.HttpPort());
    rig.control.SetTextEnable(true);
    EXPECT_EQ(rig.control.GetClient(), nullptr);
    rig.control.OnConnectionTimer();
    rig.control.SetTextEnable(false);
    rig.control.OnConnectionTimer();
    EXPECT_EQ(rig.control.GetClient(), nullptr);
    EXPECT_TRUE(rig.control.Connect());
    EXPECT_NE(rig.control.GetClient(), nullptr);
  }
}

TEST(TKeshSrvPushConnectedSetters, QuadModeInPlaybackEndsPlaybackModeButKeepsTheConnection) {
  UnitAndControl rig;
  rig.control.SetPlaybackMode(true);
  ASSERT_TRUE(rig.control.Connect());
  const TServerPushClient* client = rig.control.GetClient();
  rig.control.SetQuadMode(true);
  EXPECT_FALSE(rig.control.GetPlaybackMode());
  EXPECT_TRUE(rig.control.GetQuadMode());
  rig.control.OnConnectionTimer();
  EXPECT_EQ(rig.control.GetClient(), client);
}

TEST(TKeshSrvPushPlayCamNum, SteersARunningPlaybackOrReconnectsForTalmor) {
  struct Case {
    const char* name;
    unitsim::Dialect dialect;
    CGITypeEnum cgiType;
    bool reconnects;
  };
  const Case cases[] = {
      {"QUILLON", unitsim::Dialect::Quillon, CGITypeEnum::QUILLON, false},
      {"QUILLONLITE", unitsim::Dialect::QuillonLite, CGITypeEnum::QUILLONLITE, false},
      {"TALMOR", unitsim::Dialect::Talmor, CGITypeEnum::TALMOR, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitAndControl rig(LoopbackUnit(c.dialect));
    rig.control.SetCGIType(c.cgiType);
    rig.control.SetPlaybackMode(true);
    ASSERT_TRUE(rig.control.Connect());
    const TServerPushClient* client = rig.control.GetClient();
    platform::DebugCapture capture;
    rig.control.SetPlayCamNum(40);
    EXPECT_EQ(rig.control.GetPlayCamNum(), 16);
    if (c.reconnects) {
      EXPECT_EQ(rig.control.GetClient(), nullptr);
      rig.control.OnConnectionTimer();
      ASSERT_NE(rig.control.GetClient(), nullptr);
    } else {
      EXPECT_EQ(rig.control.GetClient(), client);
      EXPECT_TRUE(capture.Contains("TServerPushClient::DSUpdatePlayback"));
      EXPECT_FALSE(capture.ContainsPrefix("TKeshSrvPush::SetPlayCamNum DSUpdatePlayback failed"));
    }
    EXPECT_EQ(rig.control.Data.Settings.PaneCamera[0], 16);
  }
}

TEST(TKeshSrvPushPlayCamNum, AnUnreachableUnitRaisesAnErrorAndKeepsTheStream) {
  UnitAndControl rig;
  rig.control.SetPlaybackMode(true);
  ASSERT_TRUE(rig.control.Connect());
  rig.unit.Stop();
  EXPECT_THROW(rig.control.SetPlayCamNum(5), platform::Error);
  EXPECT_EQ(rig.control.GetPlayCamNum(), 5);
  EXPECT_EQ(rig.control.Data.Settings.PaneCamera[0], 5);
  EXPECT_NE(rig.control.GetClient(), nullptr);
}

TEST(TKeshSrvPushModes, QuadAndMultiSwitchEachOtherOffAndDetailsOn) {
  TKeshSrvPush control(nullptr);
  platform::MenuItem& details = MenuItem(control, "Display Details");

  control.SetDisplayDetails(false);
  EXPECT_FALSE(details.Checked());
  control.SetMultiMode(MultiScreenEnum::Nine);
  EXPECT_EQ(control.GetMultiMode(), MultiScreenEnum::Nine);
  EXPECT_FALSE(control.GetQuadMode());
  EXPECT_TRUE(control.GetDisplayDetails());
  EXPECT_TRUE(details.Checked());

  control.SetDisplayDetails(false);
  control.SetQuadMode(true);
  EXPECT_EQ(control.GetMultiMode(), MultiScreenEnum::Disabled);
  EXPECT_TRUE(control.GetQuadMode());
  EXPECT_TRUE(control.GetDisplayDetails());
  EXPECT_TRUE(details.Checked());

  control.SetMultiMode(MultiScreenEnum::Disabled);
  EXPECT_FALSE(control.GetQuadMode());
}

TEST(TKeshSrvPushModes, QuadModeClearsTheLayoutsPictures) {
  TKeshSrvPush control(nullptr);
  control.SetBounds(0, 0, 640, 480);
  const platform::Bitmap picture(8, 8);
  for (int i = 0; i < 5; ++i) control.Data.Panes.ImageDisplay[i]->ShowBitmap(picture);
  control.SetQuadMode(true);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(control.Data.Panes.ImageDisplay[i]->HeldKind(), platform::ImageView::PictureKind::None) << i;
  EXPECT_EQ(control.Data.Panes.ImageDisplay[4]->HeldKind(), platform::ImageView::PictureKind::Bitmap);
  EXPECT_TRUE(control.Data.Panes.ImageDisplay[3]->Visible());
}

TEST(TKeshSrvPushModes, MultiModeIsFittedToTheUnitsCameras) {
  struct Case {
    std::uint16_t maxCam;
    int asked;
    MultiScreenEnum stored;
  };
  using M = MultiScreenEnum;
  const Case cases[] = {
      {4, int(M::Sixteen), M::Disabled}, {4, int(M::FiveOne), M::Disabled},
      {5, int(M::Six), M::Disabled},     {6, int(M::Six), M::Six},
      {8, int(M::Sixteen), M::FiveOne},  {8, int(M::Six), M::Six},
      {8, int(M::Nine), M::FiveOne},     {9, int(M::Ten), M::Ten},
      {12, int(M::Ten), M::Ten},         {12, int(M::Thirteen), M::FiveOne},
      {12, int(M::PinP), M::FiveOne},    {15, int(M::Sixteen), M::FiveOne},
      {16, int(M::Thirteen), M::Thirteen}, {16, int(M::Sixteen), M::Sixteen},
      {16, int(M::PinP), M::PinP},       {16, int(M::Disabled), M::Disabled},
      {16, 7, M::FiveOne},               {16, 9, M::FiveOne},
      {16, 127, M::FiveOne},             {16, -1, M::FiveOne},
      {16, -128, M::FiveOne},            {200, int(M::PinP), M::PinP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("MaxCam " + std::to_string(c.maxCam) + ", asked " + std::to_string(c.asked));
    TKeshSrvPush control(nullptr);
    control.SetMaxCam(c.maxCam);
    EXPECT_EQ(control.GetMaxCam(), c.maxCam);
    control.SetMultiMode(static_cast<MultiScreenEnum>(static_cast<std::uint8_t>(c.asked)));
    EXPECT_EQ(control.GetMultiMode(), c.stored);
  }
}

TEST(TKeshSrvPushModes, ADisabledMultiModeShowsTheFullLayout) {
  TKeshSrvPush control(nullptr);
  control.SetBounds(0, 0, 640, 480);
  control.SetMaxCam(4);
  control.SetMultiMode(MultiScreenEnum::Sixteen);
  EXPECT_TRUE(control.Data.Panes.ImageDisplay[0]->Visible());
  EXPECT_EQ(control.Data.Panes.ImageDisplay[0]->Width(), 640);
  for (int i = 1; i < 16; ++i) EXPECT_FALSE(control.Data.Panes.ImageDisplay[i]->Visible()) << i;
}

TEST(TKeshSrvPushCameras, CameraNumbersAreBoundedToOneToSixteen) {
  struct Case {
    const char* name;
    std::function<void(TKeshSrvPush&, std::uint16_t)> set;
    std::function<std::uint16_t(const TKeshSrvPush&)> get;
  };
  const Case cases[] = {
      {"FullCamNum", [](auto& c, auto v) { c.SetFullCamNum(v); },
       [](auto& c) { return c.GetFullCamNum(); }},
      {"Quad3CamNum", [](auto& c, auto v) { c.SetQuad3CamNum(v); },
       [](auto& c) { return c.GetQuad3CamNum(); }},
      {"Cameo5CamNum", [](auto& c, auto v) { c.SetCameo5CamNum(v); },
       [](auto& c) { return c.GetCameo5CamNum(); }},
      {"Cameo16CamNum", [](auto& c, auto v) { c.SetCameo16CamNum(v); },
       [](auto& c) { return c.GetCameo16CamNum(); }},
      {"PlayCamNum", [](auto& c, auto v) { c.SetPlayCamNum(v); },
       [](auto& c) { return c.GetPlayCamNum(); }},
  };
  const std::pair<std::uint16_t, std::uint16_t> bounds[] = {
      {0, 1}, {1, 1}, {9, 9}, {16, 16}, {17, 16}, {40, 16}, {65535, 16}};
  TKeshSrvPush control(nullptr);
  control.SetMaxCam(4);  // the bound is 16 whatever the unit has
  for (const Case& c : cases) {
    for (const auto& [given, stored] : bounds) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(given));
      c.set(control, given);
      EXPECT_EQ(c.get(control), stored);
    }
  }
}

TEST(TKeshSrvPushCameras, CheckRangeTracesTheValueBeforeBounding) {
  TKeshSrvPush control(nullptr);
  platform::DebugCapture capture;
  EXPECT_EQ(control.CheckRange(0), 1);
  EXPECT_EQ(control.CheckRange(40), 16);
  EXPECT_EQ(control.CheckRange(7), 7);
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"TKeshSrvPush::CheckRange 0", "TKeshSrvPush::CheckRange 40",
                                      "TKeshSrvPush::CheckRange 7"}));
}

TEST(TKeshSrvPushAddress, NamesAreResolvedOnceAndFailuresStoredUnchanged) {
  const std::pair<const char*, const char*> cases[] = {
      {"localhost", "127.0.0.1"},
      {"192.168.1.20", "192.168.1.20"},
      {"no-such-unit.invalid", "no-such-unit.invalid"},
      {"", ""},
  };
  for (const auto& [given, stored] : cases) {
    SCOPED_TRACE(given);
    TKeshSrvPush control(nullptr);
    control.SetURL(given);
    EXPECT_EQ(control.GetURL(), stored);
  }
}

TEST(TKeshSrvPushAccessors, SelectedQuadrantIgnoresWritesAndAboutIsTheVersion) {
  TKeshSrvPush control(nullptr);
  control.SetSelectedQuadrant(5);
  EXPECT_EQ(control.GetSelectedQuadrant(), 0);
  control.SetAbout("2.0");
  EXPECT_EQ(control.GetAbout(), "1.0.1");
}

TEST(TKeshSrvPushAccessors, TraceLinesNameTheAccessorAndTheNewValue) {
  struct Case {
    ControlStep access;
    const char* line;  // nullptr: the accessor writes nothing of its own
  };
  const Case cases[] = {
      {[](auto& c) { c.SetURL("10.1.2.3"); }, "TKeshSrvPush::SetURL 10.1.2.3"},
      {[](auto& c) { c.SetWebPort(8080); }, "TKeshSrvPush::SetWebPort 8080"},
      {[](auto& c) { c.SetResolution(ResolutionEnum::Low); }, "TKeshSrvPush::SetResolution 2"},
      {[](auto& c) { c.SetFullCamNum(3); }, "TKeshSrvPush::SetFullCamNum 3"},
      {[](auto& c) { c.SetQuad2CamNum(5); }, "TKeshSrvPush::SetQuad2CamNum 5"},
      {[](auto& c) { c.SetCameo16CamNum(40); }, "TKeshSrvPush::SetCameo16CamNum 40"},
      {[](auto& c) { c.SetPlayCamNum(2); }, "TKeshSrvPush::SetPlayCamNum 2"},
      {[](auto& c) { c.SetQuadMode(true); }, "TKeshSrvPush::SetQuadMode 1"},
      {[](auto& c) { c.SetDisplayDetails(false); }, "TKeshSrvPush::SetDisplayDetails 0"},
      {[](auto& c) { c.SetPlaybackMode(true); }, "TKeshSrvPush::SetPlaybackMode 1"},
      {[](auto& c) { c.SetCGIType(CGITypeEnum::TALMOR); }, "TKeshSrvPush::SetCGIType 0"},
      {[](auto& c) { c.SetMultiMode(MultiScreenEnum::Nine); }, "TKeshSrvPush::SetMultMode 3"},
      {[](auto& c) { c.SetAbout("any"); }, "TKeshSrvPush::SetAbout any"},
      {[](auto& c) { c.GetURL(); }, "TKeshSrvPush::GetURL"},
      {[](auto& c) { c.GetQuad4CamNum(); }, "TKeshSrvPush::GetQuad4CamNum"},
      {[](auto& c) { c.GetCameo11CamNum(); }, "TKeshSrvPush::GetCameo11CamNum"},
      {[](auto& c) { c.GetMultiMode(); }, "TKeshSrvPush::GetMultMode"},
      {[](auto& c) { c.GetPlaybackMode(); }, "TKeshSrvPush::GetPlaybackMode"},
      {[](auto& c) { c.GetAbout(); }, "TKeshSrvPush::GetAbout"},
      {[](auto& c) { c.SetDisplayText("x"); }, nullptr},
      {[](auto& c) { c.SetTextEnable(true); }, nullptr},
      {[](auto& c) { c.SetMaxCam(8); }, nullptr},
      {[](auto& c) { c.SetScreenMode(ScreenModeEnum::FullScreen); }, nullptr},
      {[](auto& c) { c.SetSelectedQuadrant(2); }, nullptr},
      {[](auto& c) { c.GetDisplayText(); }, nullptr},
      {[](auto& c) { c.GetTextEnable(); }, nullptr},
      {[](auto& c) { c.GetSelectedQuadrant(); }, nullptr},
      {[](auto& c) { c.GetScreenMode(); }, nullptr},
      {[](auto& c) { c.GetMaxCam(); }, nullptr},
  };
  TKeshSrvPush control(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "silent");
    platform::DebugCapture capture;
    c.access(control);
    const auto lines = capture.Lines();
    const auto accessorLines = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.starts_with("TKeshSrvPush::Set") || l.starts_with("TKeshSrvPush::Get");
    });
    if (c.line) {
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front(), c.line);
      EXPECT_EQ(accessorLines, 1);
    } else {
      EXPECT_EQ(accessorLines, 0);
    }
    control.Data.TraceEnabled = false;
    capture.Clear();
    c.access(control);
    EXPECT_TRUE(capture.Lines().empty());
    control.Data.TraceEnabled = true;
  }
}

TEST(TKeshSrvPushAccessors, ScreenModeEnablesTheLayoutItems) {
  for (const std::uint16_t maxCam : {4, 16}) {
    SCOPED_TRACE(maxCam);
    TKeshSrvPush control(nullptr);
    control.SetMaxCam(maxCam);
    control.SetScreenMode(ScreenModeEnum::FullScreen);
    EXPECT_EQ(control.GetScreenMode(), ScreenModeEnum::FullScreen);
    for (const char* item : {"Full", "Quad", "Restore"}) EXPECT_TRUE(MenuItem(control, item).Enabled());
    EXPECT_EQ(MenuItem(control, "Multi").Enabled(), maxCam > 4);
    control.SetScreenMode(ScreenModeEnum::Normal);
    for (const char* item : {"Full", "Quad", "Restore", "Multi"})
      EXPECT_FALSE(MenuItem(control, item).Enabled());
  }
}

}  // namespace
