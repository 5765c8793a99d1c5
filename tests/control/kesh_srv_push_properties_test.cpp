// The camera and mode properties: what each setter stores and what it does to a running
// connection, against a simulated unit on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "client/server_push_client.h"
#include "control/kesh_srv_push.h"
#include "platform/core/application.h"
#include "platform/core/debug_output.h"
#include "platform/core/error.h"
#include "platform/gui/image_view.h"
#include "platform/gui/popup_menu.h"
#include "platform/net/host_names.h"
#include "tests/support/case_names.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

// Returns a fresh configuration that a test may hand on to its own unit; the dialect is Quillon
// unless another is asked for.
unitsim::UnitConfig LoopbackUnit(unitsim::Dialect dialect = unitsim::Dialect::Quillon) {
  unitsim::UnitConfig config;
  config.RequestDialect = dialect;
  config.PicturesPerSecond = 10;
  return config;
}

// A control pointed at a running simulated unit; Connect is left to the test.
struct UnitAndControl {
  // The unit is started before its port is read, so the control gets the port of a unit that is
  // already running.
  explicit UnitAndControl(unitsim::UnitConfig config = LoopbackUnit()) : unit(std::move(config)) {
    unit.Start();
    control.SetBounds(0, 0, 640, 480);
    control.SetURL("127.0.0.1");
    control.SetWebPort(unit.HttpPort());
  }
  // Declared before the control, and so destroyed after it: the unit is still there while the
  // control is being torn down.
  unitsim::SimulatedUnit unit;
  TKeshSrvPush control{nullptr};
};

// Counts whole lines that are equal to the given text. "TKeshSrvPush::Connect" therefore does not
// count a Disconnect line, nor a line that carries a value.
int CountLines(const platform::DebugCapture& capture, const std::string& line) {
  const auto lines = capture.Lines();
  return int(std::count(lines.begin(), lines.end(), line));
}

// Reaches the item through the popup menu of the first pane. The caption must exist, because the
// result is dereferenced unchecked.
platform::MenuItem& MenuItem(TKeshSrvPush& control, const char* caption) {
  return *control.Data.Panes.ImageDisplay[0]->GetPopupMenu()->FindItem(caption);
}

using ControlStep = std::function<void(TKeshSrvPush&)>;

// Nothing to do: a new control already shows the full layout.
const ControlStep kFull = [](TKeshSrvPush&) {};
const ControlStep kQuad = [](TKeshSrvPush& c) { c.SetQuadMode(true); };
const ControlStep kNine = [](TKeshSrvPush& c) { c.SetMultiMode(MultiScreenEnum::Nine); };

// One setter that has to drop a running connection. The steps run in the order layout, Connect,
// change, timer tick, check, so check sees the settings of the second connection.
struct ReconnectCase {
  const char* name;
  ControlStep layout;  // before Connect
  // otherPort: the port of a second unit, started for the rows that name it.
  std::function<void(TKeshSrvPush&, std::uint16_t otherPort)> change;
  std::function<void(const TConnectionRecord&, std::uint16_t otherPort)> check;  // on the new connection
  // Rows that need no second unit leave this out, and their otherPort is then 0.
  bool needsOtherUnit = false;
};
void PrintTo(const ReconnectCase& c, std::ostream* os) { *os << c.name; }

// A camera number is checked here in the layout that uses it. The URL row names the same machine
// in another way, so the new connection still finds the unit, and the stored host is the address
// and not the name.
const ReconnectCase kReconnectCases[] = {
    {"URL", kFull, [](auto& c, auto) { c.SetURL("localhost"); },
     [](auto& d, auto) { EXPECT_EQ(d.Settings.Host[0], "127.0.0.1"); }},
    {"WebPort", kFull, [](auto& c, auto port) { c.SetWebPort(port); },
     [](auto& d, auto port) { EXPECT_EQ(d.Settings.Port[0], port); }, true},
    {"Resolution", kQuad, [](auto& c, auto) { c.SetResolution(ResolutionEnum::Low); },
     [](auto& d, auto) {
       // The property is a single value, but it must reach each of the four quad channels.
       for (int n = 0; n < 4; ++n) EXPECT_EQ(d.Settings.ChannelResolution[n], ResolutionEnum::Low) << n;
     }},
    {"FullCamNum in full", kFull, [](auto& c, auto) { c.SetFullCamNum(3); },
     [](auto& d, auto) { EXPECT_EQ(d.Settings.PaneCamera[0], 3); }},
    {"FullCamNum in playback", [](auto& c) { c.SetPlaybackMode(true); }, [](auto& c, auto) { c.SetFullCamNum(3); },
     [](auto& d, auto) {
       // The number set is not the one in use here, yet the setter still drops the connection and
       // the next tick makes a new one.
       EXPECT_TRUE(d.Settings.PlaybackActive);
       EXPECT_EQ(d.Settings.PaneCamera[0], 1);  // still PlayCamNum
     }},
    {"Quad3CamNum in quad", kQuad, [](auto& c, auto) { c.SetQuad3CamNum(9); },
     [](auto& d, auto) {
       EXPECT_EQ(d.Settings.LayoutKind, PaneLayout::Quad);
       // Panes are counted from 0, so the third quad camera is entry 2.
       EXPECT_EQ(d.Settings.PaneCamera[2], 9);
     }},
    {"Cameo9CamNum in Nine", kNine, [](auto& c, auto) { c.SetCameo9CamNum(2); },
     [](auto& d, auto) {
       EXPECT_EQ(d.Settings.LayoutKind, PaneLayout::Nine);
       // The ninth cameo camera is entry 8, the last pane of the Nine layout.
       EXPECT_EQ(d.Settings.PaneCamera[8], 2);
     }},
    {"QuadMode", kFull, [](auto& c, auto) { c.SetQuadMode(true); },
     [](auto& d, auto) { EXPECT_EQ(d.Settings.LayoutKind, PaneLayout::Quad); }},
    {"MultiMode", kQuad, [](auto& c, auto) { c.SetMultiMode(MultiScreenEnum::Ten); },
     [](auto& d, auto) { EXPECT_EQ(d.Settings.LayoutKind, PaneLayout::Ten); }},
    {"PlaybackMode", kFull, [](auto& c, auto) { c.SetPlaybackMode(true); },
     [](auto& d, auto) { EXPECT_TRUE(d.Settings.PlaybackActive); }},
    {"CGIType", kFull, [](auto& c, auto) { c.SetCGIType(CGITypeEnum::QUILLONLITE); },
     [](auto& d, auto) { EXPECT_EQ(d.Settings.CGIType, CGITypeEnum::QUILLONLITE); }},
};

// The fixture holds nothing; the unit and the control are made inside the test, so each row gets
// its own pair.
class ReconnectingSetter : public testing::TestWithParam<ReconnectCase> {};

// A setter works in two halves. It drops the client at once, and the connection timer makes the
// new one later; the checks before and after the timer call keep the two apart.
TEST_P(ReconnectingSetter, ReconnectsWithTheNewSettingsAtTheNextTimerTick) {
  const ReconnectCase& c = GetParam();
  // Declared before the rig, so it outlives the control that may be connected to it.
  std::optional<unitsim::SimulatedUnit> otherUnit;
  if (c.needsOtherUnit) {
    otherUnit.emplace(LoopbackUnit());
    otherUnit->Start();
  }
  const std::uint16_t otherPort = otherUnit ? otherUnit->HttpPort() : 0;
  UnitAndControl rig;
  c.layout(rig.control);
  // Without a first connection there is nothing to drop, so the rest of the test would say
  // nothing.
  ASSERT_TRUE(rig.control.Connect());
  // Started after Connect, so that the counts below belong to the change and to the tick alone.
  platform::DebugCapture capture;
  c.change(rig.control, otherPort);
  // Both signs of a connection must go together: the client pointer and the flag in Data.
  EXPECT_EQ(rig.control.GetClient(), nullptr);
  EXPECT_EQ(rig.control.Data.ClientExists, 0);
  EXPECT_EQ(CountLines(capture, "TKeshSrvPush::Disconnect"), 1);
  EXPECT_EQ(CountLines(capture, "TKeshSrvPush::Connect"), 0);

  // Called directly in place of waiting for the timer.
  rig.control.OnConnectionTimer();
  // An assertion and not an expectation: check reads settings that mean something only once the
  // new client exists.
  ASSERT_NE(rig.control.GetClient(), nullptr);
  EXPECT_EQ(CountLines(capture, "TKeshSrvPush::Connect"), 1);
  c.check(rig.control.Data, otherPort);
}

INSTANTIATE_TEST_SUITE_P(TKeshSrvPushConnectedSetters, ReconnectingSetter, testing::ValuesIn(kReconnectCases),
                         test_support::NamedBy(&ReconnectCase::name));

// One setter that must leave a running connection alone. There is no check step, since what counts
// is that the client stays the same.
struct KeepCase {
  const char* name;
  ControlStep layout;
  ControlStep change;
};
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

// Camera numbers appear here with a layout that does not show them, such as Cameo4CamNum in quad,
// or PlayCamNum without playback. The other rows change the display, or a value that a running
// connection does not need renewed.
const KeepCase kKeepCases[] = {
    {"Quad2CamNum in full", kFull, [](auto& c) { c.SetQuad2CamNum(5); }},
    {"Cameo4CamNum in full", kFull, [](auto& c) { c.SetCameo4CamNum(7); }},
    {"Cameo4CamNum in quad", kQuad, [](auto& c) { c.SetCameo4CamNum(7); }},
    {"FullCamNum in quad", kQuad, [](auto& c) { c.SetFullCamNum(6); }},
    {"PlayCamNum live", kFull, [](auto& c) { c.SetPlayCamNum(2); }},
    {"DisplayDetails", kFull, [](auto& c) { c.SetDisplayDetails(false); }},
    {"DisplayText", kFull, [](auto& c) { c.SetDisplayText("Closed"); }},
    {"MaxCam", kFull, [](auto& c) { c.SetMaxCam(4); }},
    {"ScreenMode", kFull, [](auto& c) { c.SetScreenMode(ScreenModeEnum::FullScreen); }},
    {"SelectedQuadrant", kFull, [](auto& c) { c.SetSelectedQuadrant(3); }},
};

class KeepingSetter : public testing::TestWithParam<KeepCase> {};

// The timer runs after the change, because a reconnection that was merely asked for would show up
// only then.
TEST_P(KeepingSetter, LayoutAndStorageOnlyChangesKeepTheClient) {
  const KeepCase& c = GetParam();
  UnitAndControl rig;
  c.layout(rig.control);
  ASSERT_TRUE(rig.control.Connect());
  // Kept for comparison only and never dereferenced.
  const TServerPushClient* client = rig.control.GetClient();
  platform::DebugCapture capture;
  c.change(rig.control);
  rig.control.OnConnectionTimer();
  EXPECT_EQ(rig.control.GetClient(), client);
  // The equal pointer is not proof enough, since a new client could be given the same address; the
  // trace has to show that nothing was dropped or connected.
  EXPECT_FALSE(capture.Contains("TKeshSrvPush::Disconnect"));
  EXPECT_FALSE(capture.Contains("TKeshSrvPush::Connect"));
}

INSTANTIATE_TEST_SUITE_P(TKeshSrvPushConnectedSetters, KeepingSetter, testing::ValuesIn(kKeepCases),
                         test_support::NamedBy(&KeepCase::name));

// The first setter drops the client and the later ones find none to drop. The connection is made
// once, from the settings as they stand at the tick, so it carries all four changes.
TEST(TKeshSrvPushConnectedSetters, SeveralChangesGiveOneDisconnectAndOneConnect) {
  UnitAndControl rig;
  ASSERT_TRUE(rig.control.Connect());
  platform::DebugCapture capture;
  rig.control.SetResolution(ResolutionEnum::Medium);
  rig.control.SetFullCamNum(4);
  rig.control.SetMultiMode(MultiScreenEnum::Six);
  rig.control.SetCameo2CamNum(8);
  EXPECT_EQ(CountLines(capture, "TKeshSrvPush::Disconnect"), 1);
  // More ticks than needed: the first one uses up the request, and the next two must not connect
  // again.
  for (int tick = 0; tick < 3; ++tick) rig.control.OnConnectionTimer();
  EXPECT_EQ(CountLines(capture, "TKeshSrvPush::Connect"), 1);
  ASSERT_NE(rig.control.GetClient(), nullptr);
  EXPECT_EQ(rig.control.Data.Settings.ChannelResolution[0], ResolutionEnum::Medium);
  EXPECT_EQ(rig.control.Data.Settings.LayoutKind, PaneLayout::Six);
  // The second cameo camera is entry 1. It was set after the switch to Six, while no client
  // existed, and still reaches the new connection.
  EXPECT_EQ(rig.control.Data.Settings.PaneCamera[1], 8);
}

// The parameter says whether a reconnection is already waiting when the text is switched on.
class TextEnableWhileConnected : public testing::TestWithParam<bool> {};

// Unlike the setters above, SetTextEnable(true) leaves no reconnection behind and withdraws one
// that was pending. The connection comes back only through an explicit Connect.
TEST_P(TextEnableWhileConnected, DropsTheConnectionForGood) {
  const bool reconnectPending = GetParam();
  UnitAndControl rig;
  ASSERT_TRUE(rig.control.Connect());
  // The port is the one already in use; the call is made for the reconnection it leaves pending,
  // not for a new address.
  if (reconnectPending) rig.control.SetWebPort(rig.unit.HttpPort());
  rig.control.SetTextEnable(true);
  EXPECT_EQ(rig.control.GetClient(), nullptr);
  // One tick with the text on and one after it is off again: neither may bring the client back.
  rig.control.OnConnectionTimer();
  rig.control.SetTextEnable(false);
  rig.control.OnConnectionTimer();
  EXPECT_EQ(rig.control.GetClient(), nullptr);
  // The drop does not block the control; with the text off, Connect works as before.
  EXPECT_TRUE(rig.control.Connect());
  EXPECT_NE(rig.control.GetClient(), nullptr);
}

// testing::Bool() supplies false and true, and the lambda turns them into readable test names.
INSTANTIATE_TEST_SUITE_P(TKeshSrvPushConnectedSetters, TextEnableWhileConnected, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "WithAReconnectPending" : "Connected");
                         });

// SetQuadMode on a live full layout makes the control reconnect, as the table above shows. Coming
// from playback it changes both properties but leaves the client alone, even after a timer tick.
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

// One row pairs the dialect the simulated unit speaks with the type the control is told to use.
// The two must match, or the test would fail for a reason of its own.
struct SteerCase {
  const char* name;
  unitsim::Dialect dialect;
  CGITypeEnum cgiType;
  bool reconnects;
};
void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }

class PlayCamNumInPlayback : public testing::TestWithParam<SteerCase> {};

// There are two ways to bring a new camera into a running playback. Where the unit can be steered,
// the same client is kept and an update is sent; for TALMOR the client is dropped and the next
// tick connects with the new number.
TEST_P(PlayCamNumInPlayback, SteersARunningPlaybackOrReconnectsForTalmor) {
  const SteerCase& c = GetParam();
  UnitAndControl rig(LoopbackUnit(c.dialect));
  rig.control.SetCGIType(c.cgiType);
  rig.control.SetPlaybackMode(true);
  ASSERT_TRUE(rig.control.Connect());
  const TServerPushClient* client = rig.control.GetClient();
  platform::DebugCapture capture;
  // 40 is above the limit, so the value both ways must deliver is 16. This shows that the bounded
  // number is passed on, not the one given.
  rig.control.SetPlayCamNum(40);
  EXPECT_EQ(rig.control.GetPlayCamNum(), 16);
  // The tick is needed in this branch only, so that the last check of the test finds the settings
  // of a new connection.
  if (c.reconnects) {
    EXPECT_EQ(rig.control.GetClient(), nullptr);
    rig.control.OnConnectionTimer();
    ASSERT_NE(rig.control.GetClient(), nullptr);
  } else {
    EXPECT_EQ(rig.control.GetClient(), client);
    // An unchanged client could also mean that nothing was sent, so the trace has to show the
    // update and no failure line.
    EXPECT_TRUE(capture.Contains("TServerPushClient::DSUpdatePlayback"));
    EXPECT_FALSE(capture.ContainsPrefix("TKeshSrvPush::SetPlayCamNum DSUpdatePlayback failed"));
  }
  EXPECT_EQ(rig.control.Data.Settings.PaneCamera[0], 16);
}

// Only the TALMOR row expects a reconnection; both Quillon types are steered.
INSTANTIATE_TEST_SUITE_P(TKeshSrvPushPlayCamNum, PlayCamNumInPlayback,
                         testing::Values(SteerCase{"QUILLON", unitsim::Dialect::Quillon, CGITypeEnum::QUILLON, false},
                                         SteerCase{"QUILLONLITE", unitsim::Dialect::QuillonLite,
                                                   CGITypeEnum::QUILLONLITE, false},
                                         SteerCase{"TALMOR", unitsim::Dialect::Talmor, CGITypeEnum::TALMOR, true}),
                         test_support::NamedBy(&SteerCase::name));

// The unit is stopped after connecting, so the update has nobody to reach. The error comes out of
// the setter, but the new number is already stored in the property and in the settings, and the
// client is not given up.
TEST(TKeshSrvPushPlayCamNum, AnUnreachableUnitRaisesAnErrorAndKeepsTheStream) {
  UnitAndControl rig;
  rig.control.SetPlaybackMode(true);
  ASSERT_TRUE(rig.control.Connect());
  rig.unit.Stop();
  // A try block instead of EXPECT_THROW, because the error's code is checked as well. ADD_FAILURE
  // catches the case in which the setter returns normally.
  try {
    rig.control.SetPlayCamNum(5);
    ADD_FAILURE() << "no error raised";
  } catch (const platform::Error& error) {
    EXPECT_EQ(error.Code(), platform::ErrorCode::ConnectFailed);
  }
  EXPECT_EQ(rig.control.GetPlayCamNum(), 5);
  EXPECT_EQ(rig.control.Data.Settings.PaneCamera[0], 5);
  EXPECT_NE(rig.control.GetClient(), nullptr);
}

// Quad and multi exclude each other: setting one clears the other. The details are switched off
// before each change, so that finding them on afterwards can be put down to the layout setter.
TEST(TKeshSrvPushModes, QuadAndMultiSwitchEachOtherOffAndDetailsOn) {
  TKeshSrvPush control(nullptr);
  // The reference is held through all the changes below, so the menu must keep its items and not
  // build new ones.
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

  // Disabled also ends the quad layout, which was the active one here, so neither of the two modes
  // remains.
  control.SetMultiMode(MultiScreenEnum::Disabled);
  EXPECT_FALSE(control.GetQuadMode());
}

// Five panes get a picture but the quad layout uses four. The first four must be emptied and the
// fifth must keep its bitmap, so the clearing is limited to the panes of the new layout.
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

// The mode asked for is a plain int, so that a row can also hold numbers that are no mode at all.
struct FitCase {
  std::uint16_t maxCam;
  int asked;
  MultiScreenEnum stored;
};
// Builds a name from the row's numbers. GoogleTest accepts no minus sign in a test name, so -128
// with 16 cameras becomes "MaxCam_16_asked_minus_128".
std::string FitName(const FitCase& c) {
  return "MaxCam_" + std::to_string(c.maxCam) + "_asked_" + (c.asked < 0 ? "minus_" : "") + std::to_string(std::abs(c.asked));
}
void PrintTo(const FitCase& c, std::ostream* os) { *os << FitName(c); }

using M = MultiScreenEnum;
// With 4 or 5 cameras the result is Disabled whatever these rows ask. From 6 on, a mode that needs
// more cameras falls back to FiveOne: Nine does so at 8, Thirteen and PinP at 12, Sixteen at 15.
// Numbers such as 7, 9 or 127 also give FiveOne, while Ten is kept at 12 and at 9.
const FitCase kFitCases[] = {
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

class MultiModeFit : public testing::TestWithParam<FitCase> {};

// MaxCam is set first, because the mode is fitted to the count the control knows when SetMultiMode
// is called.
TEST_P(MultiModeFit, FitsTheModeToTheUnitsCameras) {
  const FitCase& c = GetParam();
  TKeshSrvPush control(nullptr);
  control.SetMaxCam(c.maxCam);
  EXPECT_EQ(control.GetMaxCam(), c.maxCam);
  // The number passes through a byte on its way to the enum, so -1 is handed over as 255 and -128
  // as 128.
  control.SetMultiMode(static_cast<MultiScreenEnum>(static_cast<std::uint8_t>(c.asked)));
  EXPECT_EQ(control.GetMultiMode(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(TKeshSrvPushModes, MultiModeFit, testing::ValuesIn(kFitCases),
                         [](const testing::TestParamInfo<FitCase>& info) { return FitName(info.param); });

// With 4 cameras Sixteen becomes Disabled, and the panes have to agree with that stored mode and
// not with the one asked for: the first fills the whole width of 640 and the other fifteen are
// hidden.
TEST(TKeshSrvPushModes, ADisabledMultiModeShowsTheFullLayout) {
  TKeshSrvPush control(nullptr);
  control.SetBounds(0, 0, 640, 480);
  control.SetMaxCam(4);
  control.SetMultiMode(MultiScreenEnum::Sixteen);
  EXPECT_TRUE(control.Data.Panes.ImageDisplay[0]->Visible());
  EXPECT_EQ(control.Data.Panes.ImageDisplay[0]->Width(), 640);
  for (int i = 1; i < 16; ++i) EXPECT_FALSE(control.Data.Panes.ImageDisplay[i]->Visible()) << i;
}

// A setter and its getter as a pair, so that one test body can serve properties that differ only
// in their method names.
struct CameraProperty {
  const char* name;
  std::function<void(TKeshSrvPush&, std::uint16_t)> set;
  std::function<std::uint16_t(const TKeshSrvPush&)> get;
};
void PrintTo(const CameraProperty& c, std::ostream* os) { *os << c.name; }

class CameraNumber : public testing::TestWithParam<CameraProperty> {};

// Values outside the range are moved to the nearer end and not rejected: 0 becomes 1, while 17, 40
// and 65535 become 16. The last is the largest value the parameter type can hold.
TEST_P(CameraNumber, IsBoundedToOneToSixteen) {
  const CameraProperty& c = GetParam();
  const std::pair<std::uint16_t, std::uint16_t> bounds[] = {
      {0, 1}, {1, 1}, {9, 9}, {16, 16}, {17, 16}, {40, 16}, {65535, 16}};
  TKeshSrvPush control(nullptr);
  control.SetMaxCam(4);  // the bound is 16 whatever the unit has
  for (const auto& [given, stored] : bounds) {
    // Puts the given number into the message, since both checks of this loop look the same for
    // each pair.
    SCOPED_TRACE(given);
    c.set(control, given);
    EXPECT_EQ(c.get(control), stored);
  }
}

// A selection from the full, quad, cameo and playback numbers; the cameo group is represented by a
// middle one and by its last.
INSTANTIATE_TEST_SUITE_P(
    TKeshSrvPushCameras, CameraNumber,
    testing::Values(CameraProperty{"FullCamNum", [](auto& c, auto v) { c.SetFullCamNum(v); },
                                   [](auto& c) { return c.GetFullCamNum(); }},
                    CameraProperty{"Quad3CamNum", [](auto& c, auto v) { c.SetQuad3CamNum(v); },
                                   [](auto& c) { return c.GetQuad3CamNum(); }},
                    CameraProperty{"Cameo5CamNum", [](auto& c, auto v) { c.SetCameo5CamNum(v); },
                                   [](auto& c) { return c.GetCameo5CamNum(); }},
                    CameraProperty{"Cameo16CamNum", [](auto& c, auto v) { c.SetCameo16CamNum(v); },
                                   [](auto& c) { return c.GetCameo16CamNum(); }},
                    CameraProperty{"PlayCamNum", [](auto& c, auto v) { c.SetPlayCamNum(v); },
                                   [](auto& c) { return c.GetPlayCamNum(); }}),
    [](const testing::TestParamInfo<CameraProperty>& info) { return std::string(info.param.name); });

// The trace carries the number as it came in, so a value that was cut down can still be seen: 40
// is traced although 16 is returned.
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

// The texts are std::string and not const char*, because one row contains a NUL that a plain
// character pointer would end at.
struct AddressCase {
  const char* name;
  std::string given;
  std::string stored;
  bool lookedUp;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class URLSetting : public testing::TestWithParam<AddressCase> {};

// Names go to a resolver of the test's own: no query leaves the machine.
TEST_P(URLSetting, ResolvesNamesOnceAndStoresFailuresUnchanged) {
  // Declared before the resolver, whose lambda refers to it, so that it is still alive when the
  // resolver goes out of scope.
  std::vector<std::string> asked;
  platform::ScopedHostNameResolver resolver([&](const std::string& name) -> std::optional<std::string> {
    asked.push_back(name);
    if (name == "unit-seven") return "127.0.0.7";
    // An empty result stands for a failed lookup; the control then keeps the text it was given.
    return std::nullopt;
  });
  TKeshSrvPush control(nullptr);
  control.SetURL(GetParam().given);
  EXPECT_EQ(control.GetURL(), GetParam().stored);
  // The count shows that a name is looked up exactly once, and that a text which is already an
  // address is not looked up at all.
  EXPECT_EQ(asked.size(), GetParam().lookedUp ? 1u : 0u);
}

// The empty text is looked up like any other name. For the embedded NUL the length 11 is given
// explicitly: nine characters of address, the NUL and the "x". Without it the string would stop
// after the address.
INSTANTIATE_TEST_SUITE_P(TKeshSrvPushAddress, URLSetting,
                         testing::Values(AddressCase{"a name", "unit-seven", "127.0.0.7", true},
                                         AddressCase{"an address", "192.168.1.20", "192.168.1.20", false},
                                         AddressCase{"an unknown name", "no-such-unit.invalid", "no-such-unit.invalid", true},
                                         AddressCase{"empty", "", "", true},
                                         // Not taken for the address before the NUL: looked up, and stored as given.
                                         AddressCase{"an embedded NUL", std::string("127.0.0.1\0x", 11),
                                                     std::string("127.0.0.1\0x", 11), true}),
                         test_support::NamedBy(&AddressCase::name));

// SetSelectedQuadrant can be called, but the value remains 0; in the menu tests it is a click on a
// pane that changes it. SetAbout likewise leaves the text that GetAbout returns as it is.
TEST(TKeshSrvPushAccessors, SelectedQuadrantIgnoresWritesAndAboutIsTheVersion) {
  TKeshSrvPush control(nullptr);
  control.SetSelectedQuadrant(5);
  EXPECT_EQ(control.GetSelectedQuadrant(), 0);
  control.SetAbout("2.0");
  EXPECT_EQ(control.GetAbout(), "1.0.1");
}

// One call on the control and the line it must write first. A null line is an expectation too: the
// accessor must not trace itself.
struct TraceCase {
  ControlStep access;
  const char* line;  // nullptr: the accessor writes nothing of its own
  const char* name;
};
void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

// Each row names the accessor (and the value) it calls.
const TraceCase kTraceCases[] = {
    {[](auto& c) { c.SetURL("10.1.2.3"); }, "TKeshSrvPush::SetURL 10.1.2.3", "SetURL__10_1_2_3_"},
    {[](auto& c) { c.SetWebPort(8080); }, "TKeshSrvPush::SetWebPort 8080", "SetWebPort_8080"},
    {[](auto& c) { c.SetResolution(ResolutionEnum::Low); }, "TKeshSrvPush::SetResolution 2", "SetResolution_Low"},
    {[](auto& c) { c.SetFullCamNum(3); }, "TKeshSrvPush::SetFullCamNum 3", "SetFullCamNum_3"},
    {[](auto& c) { c.SetQuad2CamNum(5); }, "TKeshSrvPush::SetQuad2CamNum 5", "SetQuad2CamNum_5"},
    {[](auto& c) { c.SetCameo16CamNum(40); }, "TKeshSrvPush::SetCameo16CamNum 40", "SetCameo16CamNum_40"},
    {[](auto& c) { c.SetPlayCamNum(2); }, "TKeshSrvPush::SetPlayCamNum 2", "SetPlayCamNum_2"},
    {[](auto& c) { c.SetQuadMode(true); }, "TKeshSrvPush::SetQuadMode 1", "SetQuadMode_true"},
    {[](auto& c) { c.SetDisplayDetails(false); }, "TKeshSrvPush::SetDisplayDetails 0", "SetDisplayDetails_false"},
    {[](auto& c) { c.SetPlaybackMode(true); }, "TKeshSrvPush::SetPlaybackMode 1", "SetPlaybackMode_true"},
    {[](auto& c) { c.SetCGIType(CGITypeEnum::TALMOR); }, "TKeshSrvPush::SetCGIType 0", "SetCGIType_TALMOR"},
    {[](auto& c) { c.SetMultiMode(MultiScreenEnum::Nine); }, "TKeshSrvPush::SetMultMode 3", "SetMultiMode_Nine"},
    {[](auto& c) { c.SetAbout("any"); }, "TKeshSrvPush::SetAbout any", "SetAbout__any_"},
    {[](auto& c) { c.GetURL(); }, "TKeshSrvPush::GetURL", "GetURL"},
    {[](auto& c) { c.GetQuad4CamNum(); }, "TKeshSrvPush::GetQuad4CamNum", "GetQuad4CamNum"},
    {[](auto& c) { c.GetCameo11CamNum(); }, "TKeshSrvPush::GetCameo11CamNum", "GetCameo11CamNum"},
    {[](auto& c) { c.GetMultiMode(); }, "TKeshSrvPush::GetMultMode", "GetMultiMode"},
    {[](auto& c) { c.GetPlaybackMode(); }, "TKeshSrvPush::GetPlaybackMode", "GetPlaybackMode"},
    {[](auto& c) { c.GetAbout(); }, "TKeshSrvPush::GetAbout", "GetAbout"},
    {[](auto& c) { c.SetDisplayText("x"); }, nullptr, "SetDisplayText__x_"},
    {[](auto& c) { c.SetTextEnable(true); }, nullptr, "SetTextEnable_true"},
    {[](auto& c) { c.SetMaxCam(8); }, nullptr, "SetMaxCam_8"},
    {[](auto& c) { c.SetScreenMode(ScreenModeEnum::FullScreen); }, nullptr, "SetScreenMode_FullScreen"},
    {[](auto& c) { c.SetSelectedQuadrant(2); }, nullptr, "SetSelectedQuadrant_2"},
    {[](auto& c) { c.GetDisplayText(); }, nullptr, "GetDisplayText"},
    {[](auto& c) { c.GetTextEnable(); }, nullptr, "GetTextEnable"},
    {[](auto& c) { c.GetSelectedQuadrant(); }, nullptr, "GetSelectedQuadrant"},
    {[](auto& c) { c.GetScreenMode(); }, nullptr, "GetScreenMode"},
    {[](auto& c) { c.GetMaxCam(); }, nullptr, "GetMaxCam"},
};

class AccessorTrace : public testing::TestWithParam<TraceCase> {};

// Each row runs twice on the same control, first with the trace on and then with it off.
TEST_P(AccessorTrace, NamesTheAccessorAndTheNewValue) {
  const TraceCase& c = GetParam();
  TKeshSrvPush control(nullptr);
  platform::DebugCapture capture;
  c.access(control);
  const auto lines = capture.Lines();
  // Counts lines that begin with the class name and Set or Get. Lines of helpers such as
  // CheckRange are left out, so an accessor may cause those, but it must not set off the trace of
  // a second accessor.
  const auto accessorLines = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("TKeshSrvPush::Set") || l.starts_with("TKeshSrvPush::Get");
  });
  if (c.line) {
    // Must stop the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    // The accessor's own line has to come before whatever else the call writes, and it holds the
    // value as given: SetCameo16CamNum traces 40, not the bounded 16.
    EXPECT_EQ(lines.front(), c.line);
    EXPECT_EQ(accessorLines, 1);
  } else {
    EXPECT_EQ(accessorLines, 0);
  }
  // With the trace off the whole output must be empty, helper lines included, so this check is
  // stricter than the count above.
  control.Data.TraceEnabled = false;
  capture.Clear();
  c.access(control);
  EXPECT_TRUE(capture.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(TKeshSrvPushAccessors, AccessorTrace, testing::ValuesIn(kTraceCases),
                         test_support::NamedBy(&TraceCase::name));

// The parameter is the unit's camera count.
class ScreenModeItems : public testing::TestWithParam<std::uint16_t> {};

// Full, Quad and Restore depend on the screen mode alone, while Multi also needs more than 4
// cameras. Going back to Normal switches all four off, whatever the count.
TEST_P(ScreenModeItems, FullScreenEnablesTheLayoutItems) {
  const std::uint16_t maxCam = GetParam();
  TKeshSrvPush control(nullptr);
  control.SetMaxCam(maxCam);
  control.SetScreenMode(ScreenModeEnum::FullScreen);
  EXPECT_EQ(control.GetScreenMode(), ScreenModeEnum::FullScreen);
  for (const char* item : {"Full", "Quad", "Restore"}) EXPECT_TRUE(MenuItem(control, item).Enabled());
  EXPECT_EQ(MenuItem(control, "Multi").Enabled(), maxCam > 4);
  control.SetScreenMode(ScreenModeEnum::Normal);
  for (const char* item : {"Full", "Quad", "Restore", "Multi"}) EXPECT_FALSE(MenuItem(control, item).Enabled());
}

// One count at the limit, where Multi stays off in full screen, and one well above it, where it
// comes on.
INSTANTIATE_TEST_SUITE_P(TKeshSrvPushAccessors, ScreenModeItems, testing::Values(4, 16),
                         [](const testing::TestParamInfo<std::uint16_t>& info) {
                           return "MaxCam_" + std::to_string(info.param);
                         });

}  // namespace
