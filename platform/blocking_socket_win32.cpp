#include "platform/blocking_socket.h"

#include "platform/socket_win32.h"

// Sockets stay non-blocking; every wait is a select bounded by the caller's time-out.

namespace platform {

using namespace socket_win32;

namespace {

SOCKET Handle(std::intptr_t descriptor) {
  return descriptor < 0 ? INVALID_SOCKET : static_cast<SOCKET>(descriptor);
}

std::intptr_t Descriptor(SOCKET socket) { return static_cast<std::intptr_t>(socket); }

std::string EndText(SOCKET socket, bool peer) {
  const auto end = socket_support::DescribeEnd(Descriptor(socket), peer);
  return end.address.empty() ? std::string() : Endpoint(end.address, end.port);
}

void RequireOpen(std::intptr_t descriptor) {
  if (descriptor < 0) throw Error(ErrorCode::NotConnected, "Socket is not connected");
}

void ApplySendBufferSize(SOCKET socket, int bytes) {
  if (bytes > 0 && setsockopt(socket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&bytes), sizeof bytes) != 0)
    ThrowSystemError(ErrorCode::Failed, WSAGetLastError(), "");
}

bool WouldBlock(int error) { return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS; }

}  // namespace

socket_support::ConnectionEnd socket_support::DescribeEnd(std::intptr_t descriptor, bool peer) {
  const auto end = socket_win32::SocketEnd(Handle(descriptor), peer);
  if (!end) return {};
  return {AddressText(*end), ntohs(end->sin_port)};
}

void BlockingSocket::Connect(const std::string& address, std::uint16_t port, int timeoutMs) {
  Close();
  const std::string endpoint = Endpoint(address, port);
  const sockaddr_in remote = ParseAddressOrThrow(address, port);
  const Deadline deadline(timeoutMs);
  UniqueSocket socket(OpenStreamSocket());
  ApplySendBufferSize(socket.Get(), sendBufferSize_);
  if (!localAddress_.empty()) {
    const sockaddr_in local = ParseAddressOrThrow(localAddress_, 0);
    if (bind(socket.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
      ThrowSystemError(ErrorCode::ConnectFailed, WSAGetLastError(), localAddress_);
  }
  if (connect(socket.Get(), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
    int error = WSAGetLastError();
    if (WouldBlock(error))
      error = WaitReady(socket.Get(), Readiness::Connected, deadline) ? PendingSocketError(socket.Get()) : WSAETIMEDOUT;
    if (error != 0) ThrowSystemError(ErrorCode::ConnectFailed, error, endpoint);
  }
  descriptor_ = Descriptor(socket.Release());
}

void BlockingSocket::SendAll(const void* data, std::size_t count, int timeoutMs) {
  RequireOpen(descriptor_);
  const SOCKET socket = Handle(descriptor_);
  // The time-out bounds a wait without progress: a slow but steady peer takes as long as it takes.
  Deadline deadline(timeoutMs);
  auto* bytes = static_cast<const char*>(data);
  while (count > 0) {
    const int chunk = static_cast<int>(std::min<std::size_t>(count, 1 << 30));
    const int sent = send(socket, bytes, chunk, 0);
    if (sent >= 0) {
      bytes += sent;
      count -= static_cast<std::size_t>(sent);
      deadline = Deadline(timeoutMs);
      continue;
    }
    const int error = WSAGetLastError();
    if (!WouldBlock(error)) ThrowSystemError(ErrorCode::SendFailed, error, EndText(socket, true));
    if (!WaitReady(socket, Readiness::Writable, deadline))
      throw Error(ErrorCode::SendFailed, "Send timed out (" + EndText(socket, true) + ")");
  }
}

long BlockingSocket::Receive(void* buffer, std::size_t count, int timeoutMs) {
  RequireOpen(descriptor_);
  const SOCKET socket = Handle(descriptor_);
  const Deadline deadline(timeoutMs);
  const int chunk = static_cast<int>(std::min<std::size_t>(count, 1 << 30));
  for (;;) {
    const int received = recv(socket, static_cast<char*>(buffer), chunk, 0);
    if (received >= 0) return received;
    const int error = WSAGetLastError();
    if (!WouldBlock(error)) ThrowSystemError(ErrorCode::ReceiveFailed, error, EndText(socket, true));
    if (!WaitReady(socket, Readiness::Readable, deadline)) return -1;
  }
}

void BlockingSocket::SetSendBufferSize(int bytes) {
  sendBufferSize_ = bytes;
  if (descriptor_ >= 0) ApplySendBufferSize(Handle(descriptor_), bytes);
}

void BlockingSocket::Close() {
  if (descriptor_ >= 0) closesocket(Handle(std::exchange(descriptor_, -1)));
}

void TcpListener::Listen(const std::string& address, std::uint16_t port, int backlog) {
  Close();
  const std::string endpoint = Endpoint(address, port);
  const sockaddr_in local = ParseAddressOrThrow(address, port);
  UniqueSocket socket(OpenStreamSocket());
  // On Windows SO_REUSEADDR would let another program take over a port in use; keep it ours.
  const BOOL exclusive = TRUE;
  setsockopt(socket.Get(), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
             sizeof exclusive);
  if (bind(socket.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      listen(socket.Get(), backlog) != 0)
    ThrowSystemError(ErrorCode::Failed, WSAGetLastError(), endpoint);
  const auto bound = SocketEnd(socket.Get(), false);
  port_ = bound ? ntohs(bound->sin_port) : port;
  address_ = address;
  descriptor_ = Descriptor(socket.Release());
}

std::unique_ptr<BlockingSocket> TcpListener::Accept(int timeoutMs) {
  if (descriptor_ < 0) throw Error(ErrorCode::NotConnected, "Listener is not listening");
  const SOCKET listener = Handle(descriptor_);
  const Deadline deadline(timeoutMs);
  for (;;) {
    UniqueSocket accepted(accept(listener, nullptr, nullptr));
    if (accepted.Get() != INVALID_SOCKET) {
      MakeNonBlocking(accepted.Get());
      return std::unique_ptr<BlockingSocket>(new BlockingSocket(Descriptor(accepted.Release())));
    }
    const int error = WSAGetLastError();
    // A connection reset while queued is the peer's business, not the listener's.
    if (error == WSAECONNRESET || error == WSAECONNABORTED) continue;
    if (!WouldBlock(error)) ThrowSystemError(ErrorCode::Failed, error, Endpoint(address_, port_));
    if (!WaitReady(listener, Readiness::Readable, deadline)) return nullptr;
  }
}

void TcpListener::Close() {
  if (descriptor_ >= 0) closesocket(Handle(std::exchange(descriptor_, -1)));
  address_.clear();
  port_ = 0;
}

}  // namespace platform
