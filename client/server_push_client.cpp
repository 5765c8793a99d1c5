#include "client/server_push_client.h"

#include <algorithm>
#include <new>
#include <span>
#include <utility>

#include "client/authorization_prompt.h"
#include "client/image_request.h"
#include "client/process_buffer.h"
#include "display/connection_lost_notice.h"
#include "model/connection_record.h"
#include "platform/core/debug_output.h"
#include "platform/core/timer.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/image_view.h"
#include "platform/net/blocking_socket.h"

namespace {

constexpr int kPlaybackUpdateTimeoutMs = 3000;
// The read watch looks this often per read timeout, and at least once a second: a silent
// channel is closed at most a tenth of the time late.
constexpr int kWatchTicksPerTimeout = 10;
constexpr std::chrono::milliseconds kLongestWatchTick{1000};

class SocketSource final : public ByteSource {
 public:
  explicit SocketSource(ChannelSocket& socket) : socket_(socket) {}
  int ReceiveLength() override { return socket_.ReceiveLength(); }
  int ReceiveBuf(void* buffer, int count) override { return socket_.ReceiveBuf(buffer, count); }

 private:
  ChannelSocket& socket_;
};

}  // namespace

TServerPushClient::TServerPushClient(TConnectionRecord& data, ChannelSocketFactory socketFactory,
                                     std::chrono::milliseconds readTimeout)
    : Data(data), SocketFactory(std::move(socketFactory)), ReadTimeout(readTimeout) {
  Data.ClientExists = 1;
  Data.ClientRunning = true;
  ConnectionSettings& settings = Data.Settings;
  settings.CameraMask = 0;

  const PaneLayout layout = settings.LayoutKind;
  ChannelCount = layout.ChannelCount();
  if (layout.RoutesByCamera()) {
    for (int pane = 0; pane < layout.PanesInUse(); ++pane) {
      const int camera = settings.PaneCamera[pane];
      if (camera >= 1 && camera <= 16) settings.CameraMask |= std::uint16_t(1u << (camera - 1));
    }
  }

  // Memory may run out at any step from here on, a trace line or a status text included: the
  // client then stays as built so far, and is deleted normally.
  try {
    platform::DebugOutput("TServerPushClient::TServerPushClient");
    OpenChannels();
  } catch (const std::exception& failure) {
    try {
      platform::DebugOutput(std::string("TServerPushClient::TServerPushClient ") + failure.what());
    } catch (const std::exception&) {
      // Not even that line: the client is as built all the same.
    }
  }
}

void TServerPushClient::OpenChannels() {
  for (int n = 0; n < ChannelCount; ++n) {
    try {
      DisplayThread[n] = std::make_unique<TServerPushDisplayThread>(Data.ForDisplayThread(n), false);
    } catch (const std::exception&) {
      // No memory for the thread object itself: no buffers and no sockets either.
      platform::ShowMessage("Could not create display thread");
      return;
    }
  }

  if (!Data.Settings.PlaybackActive && ReadTimeout > std::chrono::milliseconds::zero()) {
    ReadWatch = std::make_unique<platform::Timer>(nullptr);
    ReadWatch->SetInterval(int(std::clamp(ReadTimeout / kWatchTicksPerTimeout, std::chrono::milliseconds(1),
                                          kLongestWatchTick).count()));
    ReadWatch->OnTimer = [this] { CloseSilentChannels(); };
  }
  if (Data.Authorization) Data.Authorization->Attach([this](int n) { ReconnectChannel(n); });
  for (int n = 0; n < ChannelCount; ++n) {
    if (!CheckBuffersAndAllocateSpace(n)) {
      Data.StatusText[n] = "Thread: CheckBuffersAndAllocateSpace Fail";
      break;
    }
    SetupConnectionToHost(n);
  }
}

TServerPushClient::~TServerPushClient() {
  platform::DebugOutput("TServerPushClient::~TServerPushClient");
  ReadWatch.reset();
  if (Data.Authorization) Data.Authorization->Detach();
  for (int n = 0; n < ChannelCount; ++n) {
    CloseSocket(n);
    CleanAndFreeUpBuffers(n);
  }
  DestroyDisplayThread();
  Data.ClientExists = 0;
  platform::DebugOutput("TServerPushClient::~TServerPushClient Finished");
}

bool TServerPushClient::Tracing() const { return Data.TraceEnabled; }

void TServerPushClient::Trace(std::string_view line) const {
  if (Tracing()) platform::DebugOutput(line);
}

bool TServerPushClient::CheckBuffersAndAllocateSpace(int n) {
  Trace("TServerPushClient::CheckBuffersAndAllocateSpace " + std::to_string(n));
  ImageBuffer[n].reset(new (std::nothrow) std::uint8_t[kImageBufferSize]);
  if (!ImageBuffer[n]) {
    platform::ShowMessage("Could not allocate space for Image Buffer");
    return false;
  }
  return true;
}

void TServerPushClient::SetupConnectionToHost(int n) {
  Trace("TServerPushClient::SetupConnectionToHost " + std::to_string(n));
  try {
    Socket[n] = SocketFactory(Data.Settings.Host[n], Data.Settings.Port[n]);
    ChannelSocket& socket = *Socket[n];
    socket.OnError = [this](ChannelSocket& s, int& code) { SocketError(s, code); };
    socket.OnConnected = [this](ChannelSocket& s) { SocketConnected(s); };
    socket.OnLookup = [this](ChannelSocket& s) { SocketLookup(s); };
    socket.OnConnecting = [this](ChannelSocket& s) { ConnectingToSocket(s); };
    socket.OnDisconnect = [this](ChannelSocket& s) { DisconnectingSocket(s); };
    socket.OnRead = [this](ChannelSocket& s) { SocketRead(s); };
    socket.OnWrite = [this](ChannelSocket& s) { SocketWrite(s); };
    Data.ChannelState[n] = 1;
    socket.Activate();
  } catch (const std::exception& failure) {
    // No socket (the system refused one, or memory ran out): the channel stays idle, as after
    // a refused connection, and the client is complete enough to be deleted.
    Socket[n].reset();
    Data.ChannelState[n] = 0;
    Data.StatusText[n] = "Socket Error";
    Trace(std::string("TServerPushClient::SetupConnectionToHost ") + failure.what());
  }
}

void TServerPushClient::SetInitialState(int n) {
  Cutter[n].SetInitialState();
  Reply[n].Reset();
}

void TServerPushClient::SendRequestForImageStream(int n) {
  Trace("TServerPushClient::SendRequestForImageStream " + std::to_string(n));
  Request = BuildStreamRequest(Data, n);
  CheckStatusLine[n] = true;
  SentCredentials[n] = !Data.Credentials.empty();
  Socket[n]->SendBuf(Request.data(), int(Request.size()));
}

// Deletes the channel's socket whatever its state, so reconnections leave no dead sockets.
void TServerPushClient::CloseSocket(int n) {
  Trace("TServerPushClient::CloseSocket " + std::to_string(n));
  if (!Socket[n]) return;
  // A connected channel's disconnect handler runs inside Deactivate and sets the state to 0.
  if (Socket[n]->Active()) Socket[n]->Deactivate();
  Data.ChannelState[n] = 0;
  Socket[n].reset();
}

void TServerPushClient::CleanAndFreeUpBuffers(int n) {
  Trace("TServerPushClient::CleanAndFreeUpBuffers " + std::to_string(n));
  ImageBuffer[n].reset();
}

void TServerPushClient::DestroyDisplayThread() {
  Trace("TServerPushClient::DestroyDisplayThread");
  for (int n = 0; n < 4; ++n) {
    auto& thread = DisplayThread[n];
    if (!thread) continue;
    Trace("TServerPushClient::DestroyDisplayThread " + std::to_string(n));
    if (thread->Suspended()) {
      Trace("TServerPushClient::Resume");
      thread->Resume();
    }
    Trace("TServerPushClient::Terminate");
    thread->Terminate();
    // Wake it from its wait for a picture so it sees the request now, not up to 500 ms later.
    if (PictureHandOff* handOff = thread->GetHandOff()) handOff->Wake();
    Trace("TServerPushClient::WaitFor");
    thread->WaitFor();
    Trace("TServerPushClient::DestroyDisplayThread (WaitFor) Finished " + std::to_string(n));
    thread.reset();
  }
}

int TServerPushClient::ResolveSocketIndex(ChannelSocket& socket) {
  Trace("TServerPushClient::ResolveSocketIndex");
  for (int n = 0; n < ChannelCount; ++n)
    if (Socket[n] && Socket[n]->Handle() == socket.Handle()) return n;
  return kNoChannel;
}

int TServerPushClient::BeginNotification(const char* handler, ChannelSocket& socket) {
  const int n = ResolveSocketIndex(socket);
  if (Tracing()) Trace(std::string("TServerPushClient::") + handler + " " + std::to_string(n));
  return n;
}

void TServerPushClient::SocketLookup(ChannelSocket& socket) {
  const int n = BeginNotification("SocketLookup", socket);
  if (n != kNoChannel) Data.StatusText[n] = "Socket Lookup";
}

void TServerPushClient::ConnectingToSocket(ChannelSocket& socket) {
  const int n = BeginNotification("ConnectingToSocket", socket);
  if (n != kNoChannel) Data.StatusText[n] = "Connecting to host";
}

void TServerPushClient::SocketConnected(ChannelSocket& socket) {
  const int n = BeginNotification("SocketConnected", socket);
  if (n == kNoChannel) return;
  Data.StatusText[n] = "Connected to host";
  Data.ChannelState[n] = 2;
  LastSocketError[n] = 0;
  Data.ConnectionLost[n] = false;
  LastReceived[n] = std::chrono::steady_clock::now();
  if (socket.Active()) {
    SetInitialState(n);
    SendRequestForImageStream(n);
  }
}

void TServerPushClient::SocketWrite(ChannelSocket& socket) {
  const int n = BeginNotification("SocketWrite", socket);
  if (n != kNoChannel) Data.StatusText[n] = "Write to host";
}

void TServerPushClient::SocketRead(ChannelSocket& socket) {
  const int n = BeginNotification("SocketRead", socket);
  if (n == kNoChannel) return;
  Data.StatusText[n] = "Read from host";
  LastReceived[n] = std::chrono::steady_clock::now();
  ProcessBuffer(n);
}

void TServerPushClient::DisconnectingSocket(ChannelSocket& socket) {
  const int n = BeginNotification("DisconnectingSocket", socket);
  if (n == kNoChannel) return;
  // A picture that was complete when the unit closed still reaches the screen.
  for (int left = socket.ReceiveLength(); Data.ChannelState[n] == 2 && left > 0;) {
    Trace("Still Date Left To Collect " + std::to_string(n) + " " + std::to_string(left));
    ProcessBuffer(n);
    const int after = socket.ReceiveLength();
    if (after >= left) break;  // nothing more could be read
    left = after;
  }
  Data.StatusText[n] = "Disconnecting host";
  Data.ChannelState[n] = 0;
  if (!Data.Settings.PlaybackActive && Data.ClientRunning) DisplayDisconnectMessage(n);
}

void TServerPushClient::SocketError(ChannelSocket& socket, int& errorCode) {
  const int n = BeginNotification("SocketError", socket);
  if (n == kNoChannel) return;
  Data.StatusText[n] = "Socket Error";
  LastSocketError[n] = errorCode;
  errorCode = 0;
}

void TServerPushClient::ProcessBuffer(int n) {
  if (Data.ChannelState[n] != 2 || !ImageBuffer[n] || !Socket[n]) return;
  PictureHandOff* handOff = DisplayThread[n] ? DisplayThread[n]->GetHandOff() : nullptr;
  if (!handOff) return;  // a channel without display buffers shows nothing
  SocketSource source(*Socket[n]);
  ChannelCounters& counters = Data.Counters;
  // Whether the thread is suspended matters only to a trace line.
  const CutContext context{*handOff, counters.FoundCount[n], counters.DroppedCount[n], Tracing(),
                           Tracing() && DisplayThread[n]->Suspended()};
  const ResponseStatus status =
      ::ProcessBuffer(source, std::span(ImageBuffer[n].get(), kImageBufferSize), CheckStatusLine[n], Reply[n],
                      counters.BytesReceived[n], Cutter[n], context);
  if (status == ResponseStatus::Discard401 && Data.Authorization)
    Data.Authorization->Unauthorized(n, SentCredentials[n]);
}

void TServerPushClient::ReconnectChannel(int n) {
  if (!Socket[n]) return;
  Data.ChannelState[n] = 1;
  Socket[n]->Deactivate();  // the disconnect handling, when the unit has not closed yet
  Socket[n]->Activate();
}

void TServerPushClient::DisplayDisconnectMessage(int n) {
  Trace("TKeshSrvPush::DisplayDisconnectMessage");
  // The last pictures cut may still be on their way to the pane: the display thread draws the
  // notice again over each of them.
  Data.ConnectionLost[n] = true;
  if (platform::ImageView* view = Data.Panes.ImageDisplay[n]) ShowConnectionLost(*view);
}

void TServerPushClient::CloseSilentChannels() {
  const auto now = std::chrono::steady_clock::now();
  for (int n = 0; n < ChannelCount; ++n) {
    // A 401 waits for the credentials dialog, whose answer reconnects the channel.
    if (Data.ChannelState[n] != 2 || !Socket[n] || Reply[n].Head.Status() == ResponseStatus::Discard401) continue;
    // Bytes waiting in the socket came from the unit: only this thread has not read them yet.
    if (now - LastReceived[n] < ReadTimeout || Socket[n]->ReceiveLength() > 0) continue;
    Trace("TServerPushClient::ReadTimeout " + std::to_string(n));
    Socket[n]->Deactivate();  // the disconnect handling, as when the unit closes
  }
}

void TServerPushClient::DSUpdatePlayback() {
  Trace("TServerPushClient::DSUpdatePlayback");
  platform::BlockingSocket socket;
  socket.Connect(Data.Settings.Host[0], Data.Settings.Port[0], kPlaybackUpdateTimeoutMs);
  const std::string request = BuildPlaybackUpdate(Data);
  socket.SendAll(request, kPlaybackUpdateTimeoutMs);
  socket.Close();
}
