#include "platform/net/client_socket.h"

#include <algorithm>

#include "platform/net/client_socket_events.h"
#include "platform/net/socket_system.h"

// windows.h (through winsock2.h) names SetPort as a printer call.
#undef SetPort

// Each connection has a hidden message-only window of the creating (GUI) thread: WSAAsyncSelect
// posts the socket's events to it, so they arrive through the thread's message loop like every
// other notification. Closing destroys the window, and with it whatever of the old connection
// was still queued.
// Winsock reports FD_READ again only after a receive and FD_CLOSE only once, so every event (and
// every receive) just asks for a look at the socket; the look peeks, as on Linux, and decides.
// Winsock shows a peer's close only once every byte before it is read, so bytes a handler leaves
// unread are taken off the socket into a buffer that ReceiveBuf serves first.
// Read is reported again at once when the handler has called ReceiveBuf; a handler that leaves
// the bytes where they are is asked again only after a pause, never in a busy loop, and a peer
// close behind such bytes still ends in Disconnect.

namespace platform {

using namespace socket_system;
using client_socket_events::kSendTimeoutMs;
using client_socket_events::kUnreadRecheckMs;
using client_socket_events::SocketEvents;

namespace {

constexpr UINT kSocketEventMessage = WM_APP + 1;  // from WSAAsyncSelect
constexpr UINT kStartMessage = WM_APP + 2;
constexpr UINT kLookMessage = WM_APP + 3;
constexpr UINT_PTR kRecheckTimer = 1;

// Most bytes a read handler left unread that are taken off the socket to look behind them.
constexpr std::size_t kMaxHeldBytes = 1 << 20;

// The module this code is in (the program, or a DLL that carries the platform layer).
HINSTANCE ThisModule() {
  static int marker;
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&marker), &module);
  return module;
}

const char* SocketWindowClass(WNDPROC procedure) {
  static const char* const name = [procedure] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ThisModule();
    windowClass.lpszClassName = "PushcamClientSocket";
    RegisterClassA(&windowClass);
    return windowClass.lpszClassName;
  }();
  return name;
}

}  // namespace

struct ClientSocket::State : SocketEvents {
  explicit State(ClientSocket& owner) : SocketEvents(owner, SystemErrorText) {}
  ~State();

  void Open() override;
  void AwaitConnect() override;
  void SocketEvent(long event, int error);
  void FinishConnect();
  void Look();
  // Moves the bytes waiting on the socket into held; true when the peer has closed behind them.
  bool TakeWaitingBytes();
  void RearmRead();
  void Disconnect() override;
  void Close() override;
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  SOCKET handle = INVALID_SOCKET;
  HWND window = nullptr;
  unsigned receiveCalls = 0;  // tells whether a read handler read anything
  // The connect ended before the start step ran; its result waits for it.
  bool connectEnded = false;
  int connectError = 0;
  bool readArmed = false;   // Read may be reported (the notifier of the Linux build is enabled)
  bool lookQueued = false;  // a look at the socket is already on its way
  bool peerClosed = false;  // FD_CLOSE has come
  std::string held;         // bytes taken off the socket that no handler has read yet
};

LRESULT CALLBACK ClientSocket::State::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<State*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!state) return DefWindowProcA(window, message, wParam, lParam);
  // The state may be deleted by a handler: a step takes its own reference to the liveness.
  const auto alive = state->liveness;
  switch (message) {
    case kStartMessage:
      state->FromEventLoop(alive, [state] { state->Start(); });
      return 0;
    case kLookMessage:
      state->FromEventLoop(alive, [state] {
        state->lookQueued = false;
        state->Look();
      });
      return 0;
    case kSocketEventMessage:
      if (static_cast<SOCKET>(wParam) != state->handle) return 0;  // a closed socket's leftover
      state->FromEventLoop(alive, [state, lParam] {
        state->SocketEvent(WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam));
      });
      return 0;
    case WM_TIMER:
      if (wParam != kRecheckTimer) break;
      KillTimer(window, kRecheckTimer);
      state->FromEventLoop(alive, [state] { state->RearmRead(); });
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

ClientSocket::State::~State() {
  liveness->deleted = true;
  Close();
}

void ClientSocket::State::Open() {
  phase = Phase::Starting;
  NewConnection();
  openError = 0;
  connectEnded = false;
  connectError = 0;
  readArmed = lookQueued = peerClosed = false;
  held.clear();
  window = CreateWindowExA(0, SocketWindowClass(WindowProcedure), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           ThisModule(), nullptr);
  if (!window) {
    phase = Phase::Idle;
    connectionId = 0;
    throw Error("Cannot create the message window of a client socket (error " + std::to_string(GetLastError()) +
                ")");
  }
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  const auto remote = ParseAddress(address, port);
  if (!remote) {
    openErrorKind = SocketErrorKind::Lookup;
    openError = kInvalidAddressError;
  } else if ((handle = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) == INVALID_SOCKET) {
    openErrorKind = SocketErrorKind::General;
    openError = WSAGetLastError();
  } else {
    SetHandleInformation(reinterpret_cast<HANDLE>(handle), HANDLE_FLAG_INHERIT, 0);
    // Makes the socket non-blocking; its events come to the window from here on.
    if (WSAAsyncSelect(handle, window, kSocketEventMessage, FD_CONNECT | FD_READ | FD_CLOSE) != 0 ||
        (::connect(handle, reinterpret_cast<const sockaddr*>(&*remote), sizeof *remote) != 0 &&
         WSAGetLastError() != WSAEWOULDBLOCK)) {
      openErrorKind = SocketErrorKind::Connect;
      openError = WSAGetLastError();
    }
  }
  PostMessageA(window, kStartMessage, 0, 0);
}

void ClientSocket::State::AwaitConnect() {
  if (connectEnded) FinishConnect();
}

void ClientSocket::State::SocketEvent(long event, int error) {
  switch (event) {
    case FD_CONNECT:
      connectEnded = true;
      connectError = error;
      if (phase == Phase::Connecting) FinishConnect();
      break;
    case FD_CLOSE:
      peerClosed = true;
      Look();
      break;
    case FD_READ:
      Look();
      break;
  }
}

void ClientSocket::State::FinishConnect() {
  if (phase != Phase::Connecting) return;
  if (connectError != 0) {
    if (NotifyError(SocketErrorKind::Connect, connectError)) Close();
    return;
  }
  phase = Phase::Connected;
  if (!Notify(&ClientSocket::OnConnected) || !Notify(&ClientSocket::OnWrite)) return;
  RearmRead();
}

void ClientSocket::State::Look() {
  if (phase != Phase::Connected || !readArmed) return;
  if (held.empty()) {
    char byte;
    const int peeked = recv(handle, &byte, 1, MSG_PEEK);
    if (peeked == 0) return Disconnect();
    if (peeked < 0) {
      // Would block: the next FD_READ or FD_CLOSE looks again.
      if (const int error = WSAGetLastError(); error != WSAEWOULDBLOCK) {
        readArmed = false;
        if (NotifyError(SocketErrorKind::Receive, error)) Disconnect();
      }
      return;
    }
  }
  readArmed = false;
  const unsigned receiveCallsBefore = receiveCalls;
  if (!Notify(&ClientSocket::OnRead) || receiveCalls != receiveCallsBefore) return;
  if (TakeWaitingBytes())
    Disconnect();
  else
    SetTimer(window, kRecheckTimer, kUnreadRecheckMs, nullptr);
}

bool ClientSocket::State::TakeWaitingBytes() {
  char buffer[4096];
  while (held.size() < kMaxHeldBytes) {
    const int received = recv(handle, buffer, sizeof buffer, 0);
    if (received == 0) return true;
    if (received < 0) return peerClosed || WSAGetLastError() != WSAEWOULDBLOCK;
    held.append(buffer, static_cast<std::size_t>(received));
  }
  return peerClosed;
}

void ClientSocket::State::RearmRead() {
  if (phase != Phase::Connected) return;
  readArmed = true;
  KillTimer(window, kRecheckTimer);
  if (!lookQueued) lookQueued = PostMessageA(window, kLookMessage, 0, 0) != 0;
}

void ClientSocket::State::Disconnect() {
  phase = Phase::Closing;
  readArmed = false;
  if (Notify(&ClientSocket::OnDisconnect)) Close();
}

void ClientSocket::State::Close() {
  readArmed = false;
  held.clear();
  if (handle != INVALID_SOCKET) closesocket(std::exchange(handle, INVALID_SOCKET));
  if (window) {
    // Safe inside the window's own message: the procedure touches nothing after a step.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DestroyWindow(std::exchange(window, nullptr));
  }
  phase = Phase::Idle;
  connectionId = 0;
}

ClientSocket::ClientSocket(Component* owner) : Component(owner), state_(std::make_unique<State>(*this)) {}

ClientSocket::~ClientSocket() = default;

SocketEvents& ClientSocket::Events() const { return *state_; }

int ClientSocket::ReceiveLength() const {
  u_long pending = 0;
  if (state_->handle == INVALID_SOCKET || ioctlsocket(state_->handle, FIONREAD, &pending) != 0) return 0;
  return static_cast<int>(state_->held.size() + pending);
}

int ClientSocket::ReceiveBuf(void* buffer, int count) {
  if (state_->handle == INVALID_SOCKET || count < 0) return -1;
  std::string& held = state_->held;
  int received;
  if (!held.empty()) {
    received = static_cast<int>(std::min<std::size_t>(held.size(), static_cast<std::size_t>(count)));
    held.copy(static_cast<char*>(buffer), static_cast<std::size_t>(received));
    held.erase(0, static_cast<std::size_t>(received));
  } else {
    received = recv(state_->handle, static_cast<char*>(buffer), count, 0);
  }
  ++state_->receiveCalls;
  state_->RearmRead();
  return received;
}

int ClientSocket::SendBuf(const void* data, int count) {
  return SendWithin(state_->handle, data, count, kSendTimeoutMs);
}

}  // namespace platform
