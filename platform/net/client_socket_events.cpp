/*
 * Calls the socket's handlers and tells the caller whether the connection they were called for
 * still stands. Start takes the first step after Open, and the result of each Notify or
 * NotifyError decides whether the next step may touch the object. The shared Liveness outlives the
 * socket, so that result can be worked out even after a handler has deleted it.
 */
#include "platform/net/client_socket_events.h"

#include <atomic>

#include "platform/core/debug_output.h"
#include "platform/net/socket_support.h"

namespace platform::client_socket_events {

namespace {

// Connection identities are never reused, so a handle of a closed connection never matches a
// later one, even when the system reuses the socket number.
std::atomic<std::intptr_t> lastConnectionId{0};

const char* KindName(SocketErrorKind kind) {
  switch (kind) {
    case SocketErrorKind::General: return "general";
    case SocketErrorKind::Send: return "send";
    case SocketErrorKind::Receive: return "receive";
    case SocketErrorKind::Connect: return "connect";
    case SocketErrorKind::Disconnect: return "disconnect";
    case SocketErrorKind::Accept: return "accept";
    case SocketErrorKind::Lookup: return "lookup";
  }
  return "unknown";
}

// Counts the handler calls in progress, nested ones included, also when a handler throws. It holds
// its own reference, so the count can still go down after the socket is gone.
class DispatchScope {
 public:
  explicit DispatchScope(std::shared_ptr<Liveness> liveness) : liveness_(std::move(liveness)) {
    ++liveness_->dispatchDepth;
  }
  ~DispatchScope() { --liveness_->dispatchDepth; }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  std::shared_ptr<Liveness> liveness_;
};

}  // namespace

void SocketEvents::NewConnection() { connectionId = ++lastConnectionId; }

bool SocketEvents::Notify(ClientSocket::Notification ClientSocket::*slot) {
  // A copy: the handler may replace the slot or delete the socket while it runs.
  const ClientSocket::Notification handler = socket.*slot;
  if (!handler) return true;
  const std::intptr_t connection = connectionId;
  const auto alive = liveness;
  {
    DispatchScope scope(alive);
    handler(socket);
  }
  // The deleted flag comes first, because connectionId is gone with a deleted socket. A handler
  // that closes and reopens turns identity 7 into 8, say, which also gives false.
  return !alive->deleted && connectionId == connection;
}

bool SocketEvents::NotifyError(SocketErrorKind kind, int errorCode) {
  const auto handler = socket.OnError;
  const std::string where = socket_support::Endpoint(address, port);
  const std::intptr_t connection = connectionId;
  const auto alive = liveness;
  // Taken before the handler runs, like the endpoint text, since the message below may be built
  // after the socket's deletion.
  const ErrorText errorText = errorText_;
  int code = errorCode;
  if (handler) {
    DispatchScope scope(alive);
    handler(socket, kind, code);
  }
  if (code != 0) {
    DebugOutput(std::string("ClientSocket: unhandled ") + KindName(kind) + " error " + std::to_string(code) +
                ": " + errorText(code, where));
  }
  return !alive->deleted && connectionId == connection;
}

void SocketEvents::Start() {
  if (phase != Phase::Starting) return;  // closed (and maybe reopened) before the loop came by
  if (!Notify(&ClientSocket::OnLookup)) return;
  if (openError != 0 && openErrorKind == SocketErrorKind::Lookup) {
    // Closes only while the failed connection is still current; otherwise a connection the handler
    // has just reopened would be closed.
    if (NotifyError(openErrorKind, openError)) Close();
    return;
  }
  if (!Notify(&ClientSocket::OnConnecting)) return;
  if (openError != 0) {
    if (NotifyError(openErrorKind, openError)) Close();
    return;
  }
  // Set before the wait begins, as a connect result is ignored in any other phase.
  phase = Phase::Connecting;
  AwaitConnect();
}

void SocketEvents::ReportHandlerFailure(const char* what) {
  DebugOutput(what ? std::string("ClientSocket: notification handler failed: ") + what
                   : std::string("ClientSocket: notification handler failed"));
}

}  // namespace platform::client_socket_events
