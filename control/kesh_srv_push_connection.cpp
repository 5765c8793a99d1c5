// Connection control: Connect fills the connection record from the properties and creates the
// stream client on it; Disconnect deletes the client; the connection timer reconnects when a
// property setter asked for it.
#include <new>

#include "client/server_push_client.h"
#include "control/kesh_srv_push.h"
#include "control/screen_layout.h"
#include "platform/client_socket.h"
#include "platform/debug_output.h"
#include "platform/random.h"

bool TKeshSrvPush::Connect() {
  Trace("TKeshSrvPush::Connect");
  if (TextEnable) return false;
  if (Data.ClientExists != 0) return true;
  FillConnectionRecord();
  try {
    SPClient = std::make_unique<TServerPushClient>(Data);
  } catch (const std::bad_alloc&) {
    // The half-built client is gone: take back what it left in the record.
    for (platform::ClientSocket*& socket : Data.Socket) {
      delete socket;
      socket = nullptr;
    }
    Data.ChannelState = {};
    Data.ClientExists = 0;
    Data.ClientRunning = false;
  }
  return SPClient != nullptr;
}

void TKeshSrvPush::FillConnectionRecord() {
  Data.Owner = this;
  for (int n = 0; n < TConnectionRecord::kChannels; ++n) {
    Data.Host[n] = URL;
    Data.Port[n] = WebPort;
    Data.Session[n] = static_cast<std::int16_t>(platform::RandomNumber());
    Data.ChannelResolution[n] = Resolution;
  }
  Data.CGIType = CGIType;
  if (PlaybackMode) {
    Data.LayoutKind = 0;
    Data.PlaybackActive = true;
    Data.PaneCamera[0] = static_cast<std::int16_t>(PlayCamNum);
    Data.Session[0] = PlaybackSession;
    Data.PlayControl = static_cast<std::uint8_t>(PlayControl);
    Data.GotoTime = LastGotoTime;
    Data.GotoDate = LastGotoDate;
    Data.GotoMode = LastGotoMode;
    return;
  }
  if (QuadMode) {
    for (int i = 0; i < 4; ++i) Data.PaneCamera[i] = static_cast<std::int16_t>(QuadCamNum[i]);
    Data.LayoutKind = 1;
  } else if (MultiScreenMode != MultiScreenEnum::Disabled) {
    for (int i = 0; i < TConnectionRecord::kPanes; ++i)
      Data.PaneCamera[i] = static_cast<std::int16_t>(CameoCamNum[i]);
    // The layout kinds are the layout numbers; DummyMode leaves the record's kind as it was.
    if (const PaneLayout layout = ChooseLayout(false, MultiScreenMode); layout != PaneLayout::None)
      Data.LayoutKind = static_cast<std::int16_t>(layout);
  } else {
    Data.PaneCamera[0] = static_cast<std::int16_t>(FullCamNum);
    Data.LayoutKind = 0;
  }
  Data.PlaybackActive = false;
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
  if (!SPClient) return;
  SPClient.reset();
  platform::DebugOutput("TKeshSrvPush::~TKeshSrvPush SPClient Deleted");
}
