/*
 * Gives blocking calls with time-outs over non-blocking TCP sockets, for connections and for a
 * listener that hands them out. Sending, receiving and accepting try the system call first, wait
 * for readiness only when it would block, then try again until a deadline passes. An object owns
 * its descriptor, and a negative one means closed. Connect and Listen first close what the object
 * held and store the new descriptor only as their last step, so a failure leaves the object
 * closed.
 */
#include "platform/net/blocking_socket.h"

#include <utility>

#include "platform/net/socket_system.h"

// Sockets stay non-blocking; every wait is bounded by the caller's time-out.

namespace platform {

using namespace socket_system;

namespace {

// Any negative descriptor becomes kNoSocket, so the rest of the code need not know which value the
// platform uses for it.
SocketHandle Handle(std::intptr_t descriptor) {
  return descriptor < 0 ? kNoSocket : static_cast<SocketHandle>(descriptor);
}

std::intptr_t Descriptor(SocketHandle socket) { return static_cast<std::intptr_t>(socket); }

// One end of a connection; an empty address and port 0 when unknown.
struct ConnectionEnd {
  std::string address;
  std::uint16_t port = 0;
};

// With peer true this describes the remote end, otherwise the local one. A failed lookup gives the
// empty end instead of throwing, so the address and port getters do not throw for it either.
ConnectionEnd DescribeEnd(std::intptr_t descriptor, bool peer) {
  const auto end = SocketEnd(Handle(descriptor), peer);
  if (!end) return {};
  return {AddressText(*end), ntohs(end->sin_port)};
}

std::string EndText(SocketHandle socket, bool peer) {
  const auto end = DescribeEnd(Descriptor(socket), peer);
  return end.address.empty() ? std::string() : Endpoint(end.address, end.port);
}

void RequireOpen(std::intptr_t descriptor) {
  if (descriptor < 0) throw Error(ErrorCode::NotConnected, "Socket is not connected");
}

// A size of 0 or less leaves the system's own buffer size in place.
void ApplySendBufferSize(SocketHandle socket, int bytes) {
  if (bytes > 0 && setsockopt(socket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&bytes), sizeof bytes) != 0)
    ThrowSystemError(ErrorCode::Failed, LastSocketError(), "");
}

}  // namespace

BlockingSocket::BlockingSocket() = default;

BlockingSocket::BlockingSocket(std::intptr_t descriptor) : descriptor_(descriptor) {}

BlockingSocket::~BlockingSocket() { Close(); }

BlockingSocket::BlockingSocket(BlockingSocket&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      localAddress_(std::move(other.localAddress_)),
      sendBufferSize_(other.sendBufferSize_) {}

BlockingSocket& BlockingSocket::operator=(BlockingSocket&& other) noexcept {
  // Without this test a self-move would close the connection it is meant to keep.
  if (this != &other) {
    Close();
    descriptor_ = std::exchange(other.descriptor_, -1);
    localAddress_ = std::move(other.localAddress_);
    sendBufferSize_ = other.sendBufferSize_;
  }
  return *this;
}

void BlockingSocket::Connect(const std::string& address, std::uint16_t port, int timeoutMs) {
  Close();
  const std::string endpoint = Endpoint(address, port);
  const sockaddr_in remote = ParseAddressOrThrow(address, port);
  const Deadline deadline(timeoutMs);
  UniqueSocket socket(OpenStreamSocket());
  ApplySendBufferSize(socket.Get(), sendBufferSize_);
  if (!localAddress_.empty()) {
    // Port 0 fixes only the local address and lets the system choose the port.
    const sockaddr_in local = ParseAddressOrThrow(localAddress_, 0);
    if (bind(socket.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
      ThrowSystemError(ErrorCode::ConnectFailed, LastSocketError(), localAddress_);
  }
  if (connect(socket.Get(), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
    int error = LastSocketError();
    // Readiness alone does not say whether the connection succeeded, so the socket's pending error
    // is fetched, 0 meaning success. A time-out is turned into an error code too, and both leave
    // through the throw below.
    if (ConnectPending(error))
      error = WaitReady(socket.Get(), Readiness::Connected, deadline) ? PendingSocketError(socket.Get()) : kTimedOutError;
    if (error != 0) ThrowSystemError(ErrorCode::ConnectFailed, error, endpoint);
  }
  descriptor_ = Descriptor(socket.Release());
}

bool BlockingSocket::Connected() const { return descriptor_ >= 0; }

void BlockingSocket::SendAll(const void* data, std::size_t count, int timeoutMs) {
  RequireOpen(descriptor_);
  const SocketHandle socket = Handle(descriptor_);
  // The time-out bounds a wait without progress: a slow but steady peer takes as long as it takes.
  Deadline deadline(timeoutMs);
  auto* bytes = static_cast<const char*>(data);
  while (count > 0) {
    // A send may take only part of the data: if 600 of 1000 bytes go out, the next round starts
    // 600 bytes further on with 400 left.
    const long sent = SendSome(socket, bytes, count);
    if (sent >= 0) {
      bytes += sent;
      count -= static_cast<std::size_t>(sent);
      deadline = Deadline(timeoutMs);
      continue;
    }
    // Read before any other call, since a later system call could replace the code.
    const int error = LastSocketError();
    if (Interrupted(error)) continue;
    if (!WouldBlock(error)) ThrowSystemError(ErrorCode::SendFailed, error, EndText(socket, true));
    // Earlier rounds may already have sent part of the data, and the exception does not tell how
    // much.
    if (!WaitReady(socket, Readiness::Writable, deadline))
      throw Error(ErrorCode::SendFailed, "Send timed out (" + EndText(socket, true) + ")");
  }
}

// Returns as soon as some bytes arrive, without filling the buffer. For a count above 0, a result
// of 0 means the peer has closed its side, while -1 means the time-out passed; other errors throw.
long BlockingSocket::Receive(void* buffer, std::size_t count, int timeoutMs) {
  RequireOpen(descriptor_);
  const SocketHandle socket = Handle(descriptor_);
  const Deadline deadline(timeoutMs);
  for (;;) {
    const long received = ReceiveSome(socket, buffer, count);
    if (received >= 0) return received;
    const int error = LastSocketError();
    if (Interrupted(error)) continue;
    if (!WouldBlock(error)) ThrowSystemError(ErrorCode::ReceiveFailed, error, EndText(socket, true));
    if (!WaitReady(socket, Readiness::Readable, deadline)) return -1;
  }
}

// The size is remembered for each later Connect and applied at once if a socket is already open.
void BlockingSocket::SetSendBufferSize(int bytes) {
  sendBufferSize_ = bytes;
  if (descriptor_ >= 0) ApplySendBufferSize(Handle(descriptor_), bytes);
}

// Turns off the delay that gathers small writes while earlier data is unacknowledged. The choice
// is not remembered, so it must be made again after each Connect.
void BlockingSocket::SendImmediately() {
  RequireOpen(descriptor_);
  const int on = 1;
  if (setsockopt(Handle(descriptor_), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on) != 0)
    ThrowSystemError(ErrorCode::Failed, LastSocketError(), "");
}

void BlockingSocket::Close() {
  // The member is set to -1 as the handle is taken, so a second Close or the destructor does
  // nothing.
  if (descriptor_ >= 0) CloseSocket(Handle(std::exchange(descriptor_, -1)));
}

std::string BlockingSocket::PeerAddress() const { return DescribeEnd(descriptor_, true).address; }

std::uint16_t BlockingSocket::PeerPort() const { return DescribeEnd(descriptor_, true).port; }

std::string BlockingSocket::LocalAddress() const { return DescribeEnd(descriptor_, false).address; }

std::uint16_t BlockingSocket::LocalPort() const { return DescribeEnd(descriptor_, false).port; }

TcpListener::TcpListener() = default;

TcpListener::~TcpListener() { Close(); }

void TcpListener::Listen(const std::string& address, std::uint16_t port, int backlog) {
  Close();
  const std::string endpoint = Endpoint(address, port);
  const sockaddr_in local = ParseAddressOrThrow(address, port);
  UniqueSocket socket(OpenStreamSocket());
  PrepareListenerAddress(socket.Get());
  if (bind(socket.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      listen(socket.Get(), backlog) != 0)
    ThrowSystemError(ErrorCode::Failed, LastSocketError(), endpoint);
  // When port 0 was asked for, the system picked one at bind, and it is read back here for Port().
  // If that fails, the requested number is kept.
  const auto bound = SocketEnd(socket.Get(), false);
  port_ = bound ? ntohs(bound->sin_port) : port;
  address_ = address;
  descriptor_ = Descriptor(socket.Release());
}

std::uint16_t TcpListener::Port() const { return port_; }

std::string TcpListener::Address() const { return address_; }

// Returns null when the time-out passes with no connection. The deadline is set once, so
// connections lost in the queue do not extend the wait.
std::unique_ptr<BlockingSocket> TcpListener::Accept(int timeoutMs) {
  if (descriptor_ < 0) throw Error(ErrorCode::NotConnected, "Listener is not listening");
  const SocketHandle listener = Handle(descriptor_);
  const Deadline deadline(timeoutMs);
  for (;;) {
    const SocketHandle accepted = AcceptSocket(listener);
    if (accepted != kNoSocket) return std::unique_ptr<BlockingSocket>(new BlockingSocket(Descriptor(accepted)));
    const int error = LastSocketError();
    // A connection reset while queued is the peer's business, not the listener's.
    if (QueuedConnectionLost(error)) continue;
    if (!WouldBlock(error)) ThrowSystemError(ErrorCode::Failed, error, Endpoint(address_, port_));
    if (!WaitReady(listener, Readiness::Readable, deadline)) return nullptr;
  }
}

void TcpListener::Close() {
  if (descriptor_ >= 0) CloseSocket(Handle(std::exchange(descriptor_, -1)));
  // Address() and Port() describe only a current listener, so both are reset even if nothing was
  // open.
  address_.clear();
  port_ = 0;
}

}  // namespace platform
