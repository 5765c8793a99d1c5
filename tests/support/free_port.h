#pragma once
// A loopback port that nothing listens on: one the system just handed out and took back. For
// tests and benchmarks that start a server of their own (ffmpeg, pyftpdlib) on a free port, or
// that need a port where a connection is refused.
#include <cstdint>

#include "platform/net/blocking_socket.h"

inline std::uint16_t FreeLoopbackPort() {
  platform::TcpListener listener;
  listener.Listen("127.0.0.1", 0);
  return listener.Port();
}
