// The published properties of TKeshSrvPush. A setter stores its value and then does what the
// change needs on a running connection: a new connection when the request to the unit changes
// (the reconnect step), a new layout, a repaint, or a playback update in place.
#include <string>

#include "control/kesh_srv_push.h"
#include "platform/core/random.h"
#include "platform/gui/image_view.h"
#include "platform/net/host_names.h"

namespace {

constexpr std::uint16_t kLowestCamera = 1;
constexpr std::uint16_t kHighestCamera = 16;

std::string Decimal(int value) { return std::to_string(value); }
std::string Decimal(bool value) { return value ? "1" : "0"; }
template <typename Enum>
std::string EnumNumber(Enum value) {
  return std::to_string(static_cast<int>(value));
}

// The numbered property a camera index stands for, e.g. "Quad" and 1 → "Quad2CamNum".
std::string NumberedCamNum(const char* group, int index) {
  return group + std::to_string(index + 1) + "CamNum";
}

// The mode a unit with maxCam cameras can show for the asked one, read as a signed byte.
MultiScreenEnum FitMultiMode(MultiScreenEnum asked, std::uint16_t maxCam) {
  int mode = static_cast<std::int8_t>(asked);
  // DummyMode and everything outside the named layouts, negative values included.
  if (mode == int(MultiScreenEnum::DummyMode) || mode > int(MultiScreenEnum::PinP) || mode < 0)
    mode = int(MultiScreenEnum::FiveOne);
  if (maxCam < 6)
    mode = int(MultiScreenEnum::Disabled);
  else if (maxCam < 9 && mode > int(MultiScreenEnum::Six))
    mode = int(MultiScreenEnum::FiveOne);
  else if (maxCam < 16 && mode > int(MultiScreenEnum::Ten))
    mode = int(MultiScreenEnum::FiveOne);
  return static_cast<MultiScreenEnum>(mode);
}

}  // namespace

bool TKeshSrvPush::Connected() const { return Data.ClientExists == 1; }

void TKeshSrvPush::TraceSetting(const std::string& setter, const std::string& value) const {
  if (Data.TraceEnabled) Trace("TKeshSrvPush::" + setter + " " + value);
}

void TKeshSrvPush::TraceReading(const std::string& getter) const {
  if (Data.TraceEnabled) Trace("TKeshSrvPush::" + getter);
}

// The connection timer connects again within one tick, with the settings stored by then.
void TKeshSrvPush::ReconnectStep() {
  Disconnect();
  ReconnectPending = true;
}

void TKeshSrvPush::DisconnectRelayoutAndReconnect() {
  if (Connected()) {
    Disconnect();
    UpdateControl();
    ReconnectPending = true;
  } else {
    UpdateControl();
  }
}

// Panes 0 to 3 in the quad layout, else pane 0.
void TKeshSrvPush::ClearLayoutPictures() {
  for (int i = 0; i < (QuadMode ? 4 : 1); ++i) ImageDisplay[i]->ClearPicture();
}

std::uint16_t TKeshSrvPush::CheckRange(std::uint16_t value) const {
  Trace("TKeshSrvPush::CheckRange " + Decimal(int(value)));
  if (value < kLowestCamera) return kLowestCamera;
  if (value > kHighestCamera) return kHighestCamera;
  return value;
}

std::string TKeshSrvPush::GetURL() const {
  TraceReading("GetURL");
  return URL;
}
// The unit is never looked up again, so a name is resolved once, here.
void TKeshSrvPush::SetURL(const std::string& value) {
  TraceSetting("SetURL", value);
  URL = value;
  if (!platform::IsDottedIPv4(value)) {
    if (const auto address = platform::LookUpHostName(value)) URL = *address;
  }
  if (Connected()) ReconnectStep();
}

std::uint16_t TKeshSrvPush::GetWebPort() const {
  TraceReading("GetWebPort");
  return WebPort;
}
void TKeshSrvPush::SetWebPort(std::uint16_t value) {
  TraceSetting("SetWebPort", Decimal(int(value)));
  WebPort = value;
  if (Connected()) ReconnectStep();
}

std::uint16_t TKeshSrvPush::GetFullCamNum() const {
  TraceReading("GetFullCamNum");
  return FullCamNum;
}
// Playback connections have the full layout too, so a change then also reconnects.
void TKeshSrvPush::SetFullCamNum(std::uint16_t value) {
  TraceSetting("SetFullCamNum", Decimal(int(value)));
  FullCamNum = CheckRange(value);
  if (Connected() && Data.Settings.LayoutKind == PaneLayout::Full) ReconnectStep();
}

ResolutionEnum TKeshSrvPush::GetResolution() const {
  TraceReading("GetResolution");
  return Resolution;
}
void TKeshSrvPush::SetResolution(ResolutionEnum value) {
  TraceSetting("SetResolution", EnumNumber(value));
  Resolution = value;
  if (Connected()) ReconnectStep();
}

bool TKeshSrvPush::GetQuadMode() const {
  TraceReading("GetQuadMode");
  return QuadMode;
}
void TKeshSrvPush::SetQuadMode(bool value) {
  TraceSetting("SetQuadMode", Decimal(value));
  QuadMode = value;
  MultiScreenMode = MultiScreenEnum::Disabled;
  DisplayDetails = true;
  ShowDetailsChecked(true);
  if (Connected() && !PlaybackMode) {
    ReconnectStep();
  } else if (QuadMode && PlaybackMode) {
    // Leaves a running playback connection alone; the quad layout is live only.
    PlaybackMode = false;
  }
  ClearLayoutPictures();
  UpdateControl();
}

bool TKeshSrvPush::GetDisplayDetails() const {
  TraceReading("GetDisplayDetails");
  return DisplayDetails;
}
void TKeshSrvPush::SetDisplayDetails(bool value) {
  TraceSetting("SetDisplayDetails", Decimal(value));
  DisplayDetails = value;
  UpdateControl();
  ShowDetailsChecked(value);
}

bool TKeshSrvPush::GetPlaybackMode() const {
  TraceReading("GetPlaybackMode");
  return PlaybackMode;
}
// Every change of mode starts a new playback session on the unit.
void TKeshSrvPush::SetPlaybackMode(bool value) {
  TraceSetting("SetPlaybackMode", Decimal(value));
  if (RecordingAVI) StopRecording();
  PlaybackMode = value;
  PlaybackSession = static_cast<std::int16_t>(platform::RandomNumber());
  DisconnectRelayoutAndReconnect();
}

std::uint16_t TKeshSrvPush::GetQuadCamNum(int index) const {
  TraceReading("Get" + NumberedCamNum("Quad", index));
  return QuadCamNum.at(index);
}
void TKeshSrvPush::SetQuadCamNum(int index, std::uint16_t value) {
  TraceSetting("Set" + NumberedCamNum("Quad", index), Decimal(int(value)));
  QuadCamNum.at(index) = CheckRange(value);
  if (Connected() && Data.Settings.LayoutKind == PaneLayout::Quad) ReconnectStep();
}

std::uint16_t TKeshSrvPush::GetCameoCamNum(int index) const {
  TraceReading("Get" + NumberedCamNum("Cameo", index));
  return CameoCamNum.at(index);
}
void TKeshSrvPush::SetCameoCamNum(int index, std::uint16_t value) {
  TraceSetting("Set" + NumberedCamNum("Cameo", index), Decimal(int(value)));
  CameoCamNum.at(index) = CheckRange(value);
  if (Connected() && Data.Settings.LayoutKind.UsesCameoCameras()) ReconnectStep();
}

std::uint16_t TKeshSrvPush::GetPlayCamNum() const {
  TraceReading("GetPlayCamNum");
  return PlayCamNum;
}
void TKeshSrvPush::SetPlayCamNum(std::uint16_t value) {
  TraceSetting("SetPlayCamNum", Decimal(int(value)));
  PlayCamNum = CheckRange(value);
  SteerPlayback([](TKeshSrvPush& c) { c.Data.Settings.PaneCamera[0] = static_cast<std::int16_t>(c.PlayCamNum); });
}

CGITypeEnum TKeshSrvPush::GetCGIType() const {
  TraceReading("GetCGIType");
  return CGIType;
}
void TKeshSrvPush::SetCGIType(CGITypeEnum value) {
  TraceSetting("SetCGIType", EnumNumber(value));
  CGIType = value;
  DisconnectRelayoutAndReconnect();
}

std::string TKeshSrvPush::GetDisplayText() const { return DisplayText; }
// Shows at the next repaint.
void TKeshSrvPush::SetDisplayText(const std::string& value) { DisplayText = value; }

std::string TKeshSrvPush::GetAbout() const {
  TraceReading("GetAbout");
  return kVersion;
}
void TKeshSrvPush::SetAbout(const std::string& value) { TraceSetting("SetAbout", value); }

bool TKeshSrvPush::GetTextEnable() const { return TextEnable; }
// Drops a running connection for good: Connect refuses while the text shows, and clearing the
// flag again does not reconnect; the host calls Connect.
void TKeshSrvPush::SetTextEnable(bool value) {
  TextEnable = value;
  if (Connected()) Disconnect();
  ClearLayoutPictures();
  UpdateControl();
}

MultiScreenEnum TKeshSrvPush::GetMultiMode() const {
  TraceReading("GetMultMode");
  return MultiScreenMode;
}
void TKeshSrvPush::SetMultiMode(MultiScreenEnum value) {
  TraceSetting("SetMultMode", EnumNumber(value));
  MultiScreenMode = FitMultiMode(value, MaxCam);
  QuadMode = false;
  DisplayDetails = true;
  ShowDetailsChecked(true);
  DisconnectRelayoutAndReconnect();
}

std::uint16_t TKeshSrvPush::GetSelectedQuadrant() const { return SelectedQuadrant; }
// Only a click selects a pane; the host can read the selection but not set it.
void TKeshSrvPush::SetSelectedQuadrant(std::uint16_t) {}

std::uint16_t TKeshSrvPush::GetMaxCam() const { return MaxCam; }
// Unbounded; it limits later multi-mode changes and the Multi menu item.
void TKeshSrvPush::SetMaxCam(std::uint16_t value) { MaxCam = value; }

ScreenModeEnum TKeshSrvPush::GetScreenMode() const { return CurrentScreenMode; }
// The layout items of the menu are usable only while the host shows the control full screen.
void TKeshSrvPush::SetScreenMode(ScreenModeEnum value) {
  CurrentScreenMode = value;
  const bool enable = value != ScreenModeEnum::Normal;
  for (const char* caption : {"Full", "Quad", "Restore"}) SetItemEnabled(caption, enable);
  if (MaxCam > 4) SetItemEnabled("Multi", enable);
}
