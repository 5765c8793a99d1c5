#include "platform/blocking_socket.h"

#include <utility>

#include "platform/socket_support.h"

// The system-neutral members; each backend file holds the calls into its system.

namespace platform {

BlockingSocket::BlockingSocket() = default;

BlockingSocket::BlockingSocket(std::intptr_t descriptor) : descriptor_(descriptor) {}

BlockingSocket::~BlockingSocket() { Close(); }

BlockingSocket::BlockingSocket(BlockingSocket&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      localAddress_(std::move(other.localAddress_)),
      sendBufferSize_(other.sendBufferSize_) {}

BlockingSocket& BlockingSocket::operator=(BlockingSocket&& other) noexcept {
  if (this != &other) {
    Close();
    descriptor_ = std::exchange(other.descriptor_, -1);
    localAddress_ = std::move(other.localAddress_);
    sendBufferSize_ = other.sendBufferSize_;
  }
  return *this;
}

bool BlockingSocket::Connected() const { return descriptor_ >= 0; }

std::string BlockingSocket::PeerAddress() const { return socket_support::DescribeEnd(descriptor_, true).address; }

std::uint16_t BlockingSocket::PeerPort() const { return socket_support::DescribeEnd(descriptor_, true).port; }

std::string BlockingSocket::LocalAddress() const { return socket_support::DescribeEnd(descriptor_, false).address; }

std::uint16_t BlockingSocket::LocalPort() const { return socket_support::DescribeEnd(descriptor_, false).port; }

TcpListener::TcpListener() = default;

TcpListener::~TcpListener() { Close(); }

std::uint16_t TcpListener::Port() const { return port_; }

std::string TcpListener::Address() const { return address_; }

}  // namespace platform
