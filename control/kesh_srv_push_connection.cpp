// Connection control: Connect fills the connection record from the properties and creates the
// stream client on it; Disconnect deletes the client; the connection timer reconnects when a
// property setter asked for it.
#include <new>

#include "client/server_push_client.h"
#include "control/kesh_srv_push.h"
#include "control/screen_layout.h"
#include "platform/core/application.h"
#include "platform/core/debug_output.h"
#include "platform/core/random.h"

bool TKeshSrvPush::Connect() {
  Trace("TKeshSrvPush::Connect");
  if (TextEnable) return false;
  if (Data.ClientExists != 0) return true;
  FillConnectionRecord();
  try {
    SPClient = std::make_unique<TServerPushClient>(Data, PlatformSocketFactory(), ReadTimeout);
  } catch (const std::bad_alloc&) {
    // The half-built client is gone, its sockets and threads with it: take back what it left
    // in the record. Connect's false result is the report.
    platform::DebugOutput("TKeshSrvPush::Connect out of memory");
    Data.ChannelState = {};
    Data.ClientExists = 0;
    Data.ClientRunning = false;
  }
  AwaitingEventLoop = std::make_shared<bool>(true);
  platform::PostToGuiThread([awaiting = std::weak_ptr<bool>(AwaitingEventLoop)] {
    if (const auto flag = awaiting.lock()) *flag = false;
  });
  return SPClient != nullptr;
}

// Only while no client exists; what is not written here keeps its value from before.
void TKeshSrvPush::FillConnectionRecord() {
  ConnectionSettings& settings = Data.Settings;
  for (int n = 0; n < kChannelCount; ++n) {
    settings.Host[n] = URL;
    settings.Port[n] = WebPort;
    settings.Session[n] = static_cast<std::int16_t>(platform::RandomNumber());
    settings.ChannelResolution[n] = Resolution;
  }
  settings.CGIType = CGIType;
  if (PlaybackMode) {
    settings.LayoutKind = PaneLayout::Full;
    settings.PlaybackActive = true;
    settings.PaneCamera[0] = static_cast<std::int16_t>(PlayCamNum);
    settings.Session[0] = PlaybackSession;
    settings.PlayControl = static_cast<std::uint8_t>(PlayControl);
    settings.GotoTime = LastGotoTime;
    settings.GotoDate = LastGotoDate;
    settings.GotoMode = LastGotoMode;
    return;
  }
  if (QuadMode) {
    for (int i = 0; i < 4; ++i) settings.PaneCamera[i] = static_cast<std::int16_t>(QuadCamNum[i]);
    settings.LayoutKind = PaneLayout::Quad;
  } else if (MultiScreenMode != MultiScreenEnum::Disabled) {
    for (int i = 0; i < kPaneCount; ++i) settings.PaneCamera[i] = static_cast<std::int16_t>(CameoCamNum[i]);
    // DummyMode has no layout and leaves the record's kind as it was.
    if (const auto layout = PaneLayout::ForProperties(false, MultiScreenMode)) settings.LayoutKind = *layout;
  } else {
    settings.PaneCamera[0] = static_cast<std::int16_t>(FullCamNum);
    settings.LayoutKind = PaneLayout::Full;
  }
  settings.PlaybackActive = false;
}

bool TKeshSrvPush::Disconnect() {
  Trace("TKeshSrvPush::Disconnect");
  if (SPClient) {
    Data.ClientRunning = false;
    SPClient.reset();
  }
  return true;
}

std::string TKeshSrvPush::GetConnectionStatus() const {
  Trace("TKeshSrvPush::GetConnectionStatus");
  // A socket's notifications come through the event loop; without one the channel stays
  // connecting and its status text empty, which would tell a script nothing.
  if (SPClient && Data.ChannelState[0] == 1 && AwaitingEventLoop && *AwaitingEventLoop)
    return "waiting for the host's message loop";
  return Data.StatusText[0];
}

void TKeshSrvPush::OnConnectionTimer() {
  Trace("TKeshSrvPush::OnConnectionTimer");
  if (Data.ClientExists != 1 && ReconnectPending) {
    Connect();
    ReconnectPending = false;
  }
}

void TKeshSrvPush::TearDownConnection() {
  if (RecordingAVI) StopRecording();
  if (!SPClient) return;
  SPClient.reset();
  platform::DebugOutput("TKeshSrvPush::~TKeshSrvPush SPClient Deleted");
}
