#pragma once
// A non-blocking TCP client socket whose seven notifications are delivered on the GUI thread
// (the thread that created it), one at a time, from the event loop. The address is a dotted
// IPv4 text; it is never resolved as a host name.
//
// Order of notifications on a connection: Lookup, Connecting, Connected, Write (the socket can
// send), then Read whenever bytes arrive, Disconnect when the peer closes; Error instead of
// Connected when the connection cannot be made, and on a reset.
// Deactivate() on a connected socket calls Disconnect before it returns, while unread bytes can
// still be read; after Deactivate() no further notification arrives. Read is reported again
// only after a ReceiveBuf call, so a handler that leaves bytes unread is not called in a loop.
// Handlers may run a nested event loop (a modal dialog); notifications keep arriving there.
// Deleting a socket closes it without notifications; a handler may delete its own socket.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace platform {

namespace client_socket_events {
class SocketEvents;
}

enum class SocketErrorKind { General, Send, Receive, Connect, Disconnect, Accept, Lookup };

// Whether an error number given to OnError says that the peer refused the connection (nothing
// listens at its port), as against a peer that cannot be reached at all.
bool ConnectionRefused(int errorCode);

class ClientSocket : public Component {
 public:
  explicit ClientSocket(Component* owner);
  ~ClientSocket() override;

  void SetAddress(const std::string& dottedAddress);
  const std::string& Address() const;
  void SetPort(std::uint16_t port);
  std::uint16_t Port() const;

  using Notification = std::function<void(ClientSocket& sender)>;
  Notification OnLookup, OnConnecting, OnConnected, OnRead, OnWrite, OnDisconnect;
  // errorCode holds the system error number; a handler that sets it to 0 has handled it.
  // An error left unhandled is written to the debug output.
  std::function<void(ClientSocket& sender, SocketErrorKind kind, int& errorCode)> OnError;

  // Starts connecting (notifications follow from the event loop).
  void Activate();
  // Closes the connection (see above). Harmless when not active.
  void Deactivate();
  bool Active() const;

  // Bytes that can be read now without waiting.
  int ReceiveLength() const;
  // Reads up to count bytes; the count read, or -1 on an error or when nothing can be read.
  int ReceiveBuf(void* buffer, int count);
  // Sends all bytes; the count accepted, or -1.
  int SendBuf(const void* data, int count);
  // Identity of the connection, valid in every notification of it (Error and Disconnect too);
  // equal handles mean the same connection, and a handle is never reused. 0 when not active.
  std::intptr_t Handle() const;

 private:
  struct State;
  // The system-neutral part of the state, for the members every backend shares.
  client_socket_events::SocketEvents& Events() const;
  std::unique_ptr<State> state_;
};

}  // namespace platform
