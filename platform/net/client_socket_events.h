#pragma once
// Inside the platform layer: what the client socket's backends share. A socket's state derives
// from SocketEvents, which calls the handlers and tells afterwards whether the handler deleted
// the socket or closed or reopened the connection, so the caller stops touching it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/client_socket.h"

namespace platform::client_socket_events {

// Bound on the wait for buffer space in SendBuf; the GUI thread must never hang on a send.
inline constexpr int kSendTimeoutMs = 2000;
// Pause before bytes a read handler left unread are reported again.
inline constexpr int kUnreadRecheckMs = 200;

// Outlives the socket's state for as long as a handler call or a queued step refers to it.
struct Liveness {
  bool deleted = false;
  int dispatchDepth = 0;
};

class SocketEvents {
 public:
  enum class Phase { Idle, Starting, Connecting, Connected, Closing };
  using ErrorText = std::string (*)(int errorCode, const std::string& endpoint);
  SocketEvents(ClientSocket& socket, ErrorText errorText) : socket(socket), errorText_(errorText) {}
  virtual ~SocketEvents() = default;
  SocketEvents(const SocketEvents&) = delete;
  SocketEvents& operator=(const SocketEvents&) = delete;

  // The backend's steps: start connecting, close at once, and close with Disconnect.
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual void Disconnect() = 0;

  // The first step from the event loop after Open: Lookup and Connecting, or the failure Open
  // found; then the backend waits for the connect to end (AwaitConnect).
  void Start();

  // Both return false when the socket is gone or its connection is no longer the one notified.
  bool Notify(ClientSocket::Notification ClientSocket::*slot);
  // An error the handler leaves set is written to the debug output.
  bool NotifyError(SocketErrorKind kind, int errorCode);
  // A new connection identity: never one used before in this process.
  void NewConnection();

  // Runs a step from the event loop: skipped once the socket is deleted; never throws.
  template <typename Step>
  void FromEventLoop(const std::shared_ptr<Liveness>& alive, Step step) {
    if (alive->deleted) return;
    try {
      step();
    } catch (const std::exception& error) {
      ReportHandlerFailure(error.what());
    } catch (...) {
      ReportHandlerFailure(nullptr);
    }
  }

  ClientSocket& socket;
  Phase phase = Phase::Idle;
  std::string address;
  std::uint16_t port = 0;
  std::intptr_t connectionId = 0;
  std::shared_ptr<Liveness> liveness = std::make_shared<Liveness>();
  // A failure found while opening, reported from the event loop after the notification it follows.
  SocketErrorKind openErrorKind = SocketErrorKind::Connect;
  int openError = 0;

 private:
  virtual void AwaitConnect() = 0;

  static void ReportHandlerFailure(const char* what);
  ErrorText errorText_;
};

}  // namespace platform::client_socket_events
