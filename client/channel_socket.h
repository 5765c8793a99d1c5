#pragma once
// What the stream client needs of a channel's connection: the platform's non-blocking client
// socket, or in tests a scripted one. The client creates each through a ChannelSocketFactory,
// owns it and deletes it when the channel closes; nobody else does.
//
// Notifications come on the client's (GUI) thread, one at a time, in the platform socket's
// order: Lookup, Connecting, Connected, Write, then Read whenever bytes arrive and Disconnect
// when the peer closes; Error instead of Connected when no connection is made. Deactivate() on
// a connected socket calls Disconnect before it returns, while unread bytes can still be read.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ChannelSocket {
 public:
  virtual ~ChannelSocket() = default;

  using Notification = std::function<void(ChannelSocket& sender)>;
  Notification OnLookup, OnConnecting, OnConnected, OnRead, OnWrite, OnDisconnect;
  // A handler that sets errorCode to 0 has handled the error.
  std::function<void(ChannelSocket& sender, int& errorCode)> OnError;

  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  virtual bool Active() const = 0;
  // Bytes that can be read now.
  virtual int ReceiveLength() const = 0;
  // Reads up to count bytes; the count read, or -1.
  virtual int ReceiveBuf(void* buffer, int count) = 0;
  // The count accepted, or -1.
  virtual int SendBuf(const void* data, int count) = 0;
  // Identity of the connection; equal handles mean the same connection.
  virtual std::intptr_t Handle() const = 0;
};

// Makes the (not yet active) socket of a channel to the given dotted IPv4 address and port.
using ChannelSocketFactory =
    std::function<std::unique_ptr<ChannelSocket>(const std::string& host, std::uint16_t port)>;

// The platform's client socket.
ChannelSocketFactory PlatformSocketFactory();
