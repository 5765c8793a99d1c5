#include "platform/blocking_socket.h"

#include "platform/socket_posix.h"

// Descriptors stay non-blocking; every wait is a poll bounded by the caller's time-out.

namespace platform {

using namespace socket_posix;

namespace {

int Descriptor(std::intptr_t descriptor) { return static_cast<int>(descriptor); }

std::string EndText(int descriptor, bool peer) {
  const auto end = socket_support::DescribeEnd(descriptor, peer);
  return end.address.empty() ? std::string() : Endpoint(end.address, end.port);
}

void RequireOpen(std::intptr_t descriptor) {
  if (descriptor < 0) throw Error(ErrorCode::NotConnected, "Socket is not connected");
}

void ApplySendBufferSize(int descriptor, int bytes) {
  if (bytes > 0 && setsockopt(descriptor, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) != 0)
    ThrowSystemError(ErrorCode::Failed, errno, "");
}

}  // namespace

socket_support::ConnectionEnd socket_support::DescribeEnd(std::intptr_t descriptor, bool peer) {
  const auto end = socket_posix::SocketEnd(Descriptor(descriptor), peer);
  if (!end) return {};
  return {AddressText(*end), ntohs(end->sin_port)};
}

void BlockingSocket::Connect(const std::string& address, std::uint16_t port, int timeoutMs) {
  Close();
  const std::string endpoint = Endpoint(address, port);
  const sockaddr_in remote = ParseAddressOrThrow(address, port);
  const Deadline deadline(timeoutMs);
  UniqueDescriptor descriptor(OpenStreamSocket());
  ApplySendBufferSize(descriptor.Get(), sendBufferSize_);
  if (!localAddress_.empty()) {
    const sockaddr_in local = ParseAddressOrThrow(localAddress_, 0);
    if (bind(descriptor.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
      ThrowSystemError(ErrorCode::ConnectFailed, errno, localAddress_);
  }
  if (connect(descriptor.Get(), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
    int error = errno;
    if (error == EINPROGRESS || error == EINTR) {
      error = WaitReady(descriptor.Get(), POLLOUT, deadline) ? PendingSocketError(descriptor.Get())
                                                             : ETIMEDOUT;
    }
    if (error != 0) ThrowSystemError(ErrorCode::ConnectFailed, error, endpoint);
  }
  descriptor_ = descriptor.Release();
}

void BlockingSocket::SendAll(const void* data, std::size_t count, int timeoutMs) {
  RequireOpen(descriptor_);
  const int descriptor = Descriptor(descriptor_);
  // The time-out bounds a wait without progress: a slow but steady peer takes as long as it takes.
  Deadline deadline(timeoutMs);
  auto* bytes = static_cast<const char*>(data);
  while (count > 0) {
    const ssize_t sent = send(descriptor, bytes, count, MSG_NOSIGNAL);
    if (sent >= 0) {
      bytes += sent;
      count -= static_cast<std::size_t>(sent);
      deadline = Deadline(timeoutMs);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK)
      ThrowSystemError(ErrorCode::SendFailed, errno, EndText(descriptor, true));
    if (!WaitReady(descriptor, POLLOUT, deadline))
      throw Error(ErrorCode::SendFailed, "Send timed out (" + EndText(descriptor, true) + ")");
  }
}

long BlockingSocket::Receive(void* buffer, std::size_t count, int timeoutMs) {
  RequireOpen(descriptor_);
  const int descriptor = Descriptor(descriptor_);
  const Deadline deadline(timeoutMs);
  for (;;) {
    const ssize_t received = recv(descriptor, buffer, count, 0);
    if (received >= 0) return static_cast<long>(received);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK)
      ThrowSystemError(ErrorCode::ReceiveFailed, errno, EndText(descriptor, true));
    if (!WaitReady(descriptor, POLLIN, deadline)) return -1;
  }
}

void BlockingSocket::SetSendBufferSize(int bytes) {
  sendBufferSize_ = bytes;
  if (descriptor_ >= 0) ApplySendBufferSize(Descriptor(descriptor_), bytes);
}

void BlockingSocket::Close() {
  if (descriptor_ >= 0) close(Descriptor(std::exchange(descriptor_, -1)));
}

void TcpListener::Listen(const std::string& address, std::uint16_t port, int backlog) {
  Close();
  const std::string endpoint = Endpoint(address, port);
  const sockaddr_in local = ParseAddressOrThrow(address, port);
  UniqueDescriptor descriptor(OpenStreamSocket());
  const int reuse = 1;
  setsockopt(descriptor.Get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  if (bind(descriptor.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      listen(descriptor.Get(), backlog) != 0)
    ThrowSystemError(ErrorCode::Failed, errno, endpoint);
  const auto bound = SocketEnd(descriptor.Get(), false);
  port_ = bound ? ntohs(bound->sin_port) : port;
  address_ = address;
  descriptor_ = descriptor.Release();
}

std::unique_ptr<BlockingSocket> TcpListener::Accept(int timeoutMs) {
  if (descriptor_ < 0) throw Error(ErrorCode::NotConnected, "Listener is not listening");
  const int descriptor = Descriptor(descriptor_);
  const Deadline deadline(timeoutMs);
  for (;;) {
    const int accepted = accept4(descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (accepted >= 0) return std::unique_ptr<BlockingSocket>(new BlockingSocket(accepted));
    // A connection reset while queued is the peer's business, not the listener's.
    if (errno == EINTR || errno == ECONNABORTED) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK)
      ThrowSystemError(ErrorCode::Failed, errno, Endpoint(address_, port_));
    if (!WaitReady(descriptor, POLLIN, deadline)) return nullptr;
  }
}

void TcpListener::Close() {
  if (descriptor_ >= 0) close(Descriptor(std::exchange(descriptor_, -1)));
  address_.clear();
  port_ = 0;
}

}  // namespace platform
