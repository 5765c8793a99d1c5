#pragma once
// Blocking TCP sockets with time-outs on every wait: a client connection and a listener. Used
// where a short exchange must not freeze anyone for long (the playback update, the FTP client)
// and by servers that run a thread per connection (the simulated unit). Failures throw
// platform::Error with a readable message.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class BlockingSocket {
 public:
  BlockingSocket();
  ~BlockingSocket();
  BlockingSocket(BlockingSocket&&) noexcept;
  BlockingSocket& operator=(BlockingSocket&&) noexcept;

  // Connects to a dotted IPv4 address; throws on refusal, unreachability or time-out.
  void Connect(const std::string& address, std::uint16_t port, int timeoutMs);
  bool Connected() const;

  // Sends all bytes; throws on error or when timeoutMs pass without any byte being taken.
  void SendAll(const void* data, std::size_t count, int timeoutMs);
  void SendAll(const std::string& text, int timeoutMs) { SendAll(text.data(), text.size(), timeoutMs); }
  // Waits up to timeoutMs for data; returns the count read (0: the peer closed), -1 on
  // time-out. Throws on a connection error.
  long Receive(void* buffer, std::size_t count, int timeoutMs);
  // Sets the socket send buffer size (fault injection, benchmarks).
  void SetSendBufferSize(int bytes);
  // Every send of the open connection goes out at once instead of waiting to be joined with
  // later ones (TCP_NODELAY): a server sending whole messages at set moments keeps its timing.
  void SendImmediately();
  // Connects from this local address (a dotted IPv4 text) instead of one the system picks;
  // kept for later Connect calls, like the send buffer size.
  void SetLocalAddress(const std::string& address) { localAddress_ = address; }

  void Close();
  std::string PeerAddress() const;
  std::uint16_t PeerPort() const;
  std::string LocalAddress() const;
  std::uint16_t LocalPort() const;

 private:
  friend class TcpListener;
  explicit BlockingSocket(std::intptr_t descriptor);
  std::intptr_t descriptor_ = -1;
  std::string localAddress_;
  int sendBufferSize_ = 0;  // applied to every new descriptor; 0: the system's default
};

class TcpListener {
 public:
  TcpListener();
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  // Binds and listens; port 0 picks a free port (see Port()). Throws on failure.
  void Listen(const std::string& address, std::uint16_t port, int backlog = 16);
  std::uint16_t Port() const;
  std::string Address() const;
  // Waits up to timeoutMs for a connection; null on time-out. Throws on error.
  std::unique_ptr<BlockingSocket> Accept(int timeoutMs);
  void Close();

 private:
  std::intptr_t descriptor_ = -1;
  std::string address_;
  std::uint16_t port_ = 0;
};

}  // namespace platform
