// The channel socket over the platform's client socket: every notification is passed on with
// this adapter as its sender.
#include "client/channel_socket.h"
#include "platform/net/client_socket.h"

namespace {

// The handlers installed on socket_ capture this, so the adapter must stay at one address for as
// long as it lives.
class PlatformChannelSocket final : public ChannelSocket {
 public:
  PlatformChannelSocket(const std::string& host, std::uint16_t port) : socket_(nullptr) {
    socket_.SetAddress(host);
    socket_.SetPort(port);
    // Takes a pointer to the notification member, not its present value, so the slot is looked up
    // when the event arrives. Handlers may therefore be set or replaced after construction, and an
    // empty slot is skipped.
    const auto forward = [this](Notification ChannelSocket::*slot) {
      return [this, slot](platform::ClientSocket&) {
        if (this->*slot) (this->*slot)(*this);
      };
    };
    socket_.OnLookup = forward(&ChannelSocket::OnLookup);
    socket_.OnConnecting = forward(&ChannelSocket::OnConnecting);
    socket_.OnConnected = forward(&ChannelSocket::OnConnected);
    socket_.OnRead = forward(&ChannelSocket::OnRead);
    socket_.OnWrite = forward(&ChannelSocket::OnWrite);
    socket_.OnDisconnect = forward(&ChannelSocket::OnDisconnect);
    // Wired separately because its signature differs. errorCode is passed on by reference, so a
    // handler's 0 reaches the platform socket; with no handler it stays unchanged. The error kind
    // is dropped.
    socket_.OnError = [this](platform::ClientSocket&, platform::SocketErrorKind, int& errorCode) {
      if (OnError) OnError(*this, errorCode);
    };
  }

  void Activate() override { socket_.Activate(); }
  void Deactivate() override { socket_.Deactivate(); }
  bool Active() const override { return socket_.Active(); }
  int ReceiveLength() const override { return socket_.ReceiveLength(); }
  int ReceiveBuf(void* buffer, int count) override { return socket_.ReceiveBuf(buffer, count); }
  int SendBuf(const void* data, int count) override { return socket_.SendBuf(data, count); }
  std::intptr_t Handle() const override { return socket_.Handle(); }

 private:
  platform::ClientSocket socket_;
};

}  // namespace

ChannelSocketFactory PlatformSocketFactory() {
  // Each call makes a new socket, with its address set but not activated, and hands ownership to
  // the caller.
  return [](const std::string& host, std::uint16_t port) -> std::unique_ptr<ChannelSocket> {
    return std::make_unique<PlatformChannelSocket>(host, port);
  };
}
