#include "platform/net/client_socket.h"

#include "platform/net/client_socket_events.h"

// The members every backend shares; the backends hold the calls into their systems.

namespace platform {

using Phase = client_socket_events::SocketEvents::Phase;

void ClientSocket::SetAddress(const std::string& dottedAddress) { Events().address = dottedAddress; }

const std::string& ClientSocket::Address() const { return Events().address; }

void ClientSocket::SetPort(std::uint16_t port) { Events().port = port; }

std::uint16_t ClientSocket::Port() const { return Events().port; }

void ClientSocket::Activate() {
  auto& events = Events();
  if (events.phase == Phase::Closing) events.Close();  // activated from its own disconnect
  if (events.phase == Phase::Idle) events.Open();
}

void ClientSocket::Deactivate() {
  auto& events = Events();
  if (events.phase == Phase::Connected)
    events.Disconnect();
  else
    events.Close();
}

bool ClientSocket::Active() const { return Events().phase != Phase::Idle; }

std::intptr_t ClientSocket::Handle() const { return Events().connectionId; }

}  // namespace platform
