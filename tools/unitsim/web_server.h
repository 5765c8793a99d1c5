#pragma once
// The unit's web server: one thread per connection reads one request, answers it and, for a
// stream request, sends a multipart stream of pictures at the configured rate until the client
// goes, a fault option ends it, or the server stops.
#include <cstdint>
#include <memory>

#include "platform/net/blocking_socket.h"
#include "tools/unitsim/picture_source.h"
#include "tools/unitsim/playback_sessions.h"
#include "tools/unitsim/request_log.h"
#include "tools/unitsim/tcp_server.h"
#include "tools/unitsim/unit_config.h"

namespace unitsim {

inline constexpr char kBoundary[] = "BOUNDARY";

class WebServer {
 public:
  WebServer(const UnitConfig& config, RequestLog& log);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  void Start();  // throws platform::Error when it cannot listen
  void Stop();
  std::uint16_t Port() const { return server_.Port(); }

 private:
  void Serve(platform::BlockingSocket& socket);
  void SendStream(platform::BlockingSocket& socket, const UnitRequest& request);
  std::string CameraName(int camera) const;

  const UnitConfig& config_;
  RequestLog& log_;
  PictureSource pictures_;
  PlaybackSessions sessions_;
  DetailsKind details_;
  TcpServer server_;
  StopSignal& stop_;  // the server's stop signal
};

}  // namespace unitsim
