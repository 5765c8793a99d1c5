#pragma once
// A loopback web server that answers every stream request from a script instead of a unit: a
// reply head (or none), then a picture with a boundary before it at even intervals, a set
// number of times or until the end, then silence or a close. It serves at most MostClients
// connections at once; the others are held open without an answer, as a server that takes one
// client at a time leaves them in its queue. One thread per connection, until the client closes
// or the server stops.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/error.h"
#include "platform/media/bitmap.h"
#include "platform/media/jpeg_picture.h"
#include "tools/unitsim/tcp_server.h"

namespace test_support {

struct PeerScript {
  std::string Head = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=frame\r\n\r\n";
  std::vector<std::uint8_t> Picture;
  int Pictures = -1;  // -1: until the connection or the server ends
  std::chrono::milliseconds Interval{100};
  bool CloseAfterPictures = false;  // otherwise the connection stays open and silent
  int MostClients = 4;
};

// A small black JPEG picture without a details header.
inline std::vector<std::uint8_t> PlainPicture(int width = 64, int height = 48) {
  return platform::EncodeJpeg(platform::Bitmap(width, height), 80);
}

// A picture whose frame header declares width x height (the format allows up to 65500), over
// the data of a small one: the header reads, the pixels never can.
inline std::vector<std::uint8_t> PictureDeclaring(int width, int height) {
  std::vector<std::uint8_t> picture = PlainPicture(16, 16);
  for (std::size_t i = 2; i + 8 < picture.size(); ++i) {
    // SOF0: FF C0, length (2 bytes), precision, height (2 bytes, big-endian), width (2 bytes).
    if (picture[i] != 0xFF || picture[i + 1] != 0xC0) continue;
    picture[i + 5] = std::uint8_t(height >> 8);
    picture[i + 6] = std::uint8_t(height);
    picture[i + 7] = std::uint8_t(width >> 8);
    picture[i + 8] = std::uint8_t(width);
    return picture;
  }
  throw platform::Error(platform::ErrorCode::Failed, "no frame header in the encoded picture");
}

class ScriptedWebPeer {
 public:
  explicit ScriptedWebPeer(PeerScript script, std::uint16_t port = 0) : script_(std::move(script)) {
    server_.Start("127.0.0.1", port, [this](platform::BlockingSocket& client) { Serve(client); });
  }
  ~ScriptedWebPeer() { server_.Stop(); }

  std::uint16_t Port() const { return server_.Port(); }
  int Connections() const { return connections_; }
  // Stops listening and closes every connection: the port refuses from now on.
  void Stop() { server_.Stop(); }

 private:
  static constexpr int kIoMs = 2000;

  void Serve(platform::BlockingSocket& client) {
    ++connections_;
    const bool served = ++serving_ <= script_.MostClients;
    try {
      if (served && ReadRequest(client)) Answer(client);
      if (!served || !script_.CloseAfterPictures) HoldOpen(client);
    } catch (const platform::Error&) {
      // The viewer closed the connection.
    }
    --serving_;
  }

  // Until the client closes or the server stops; what the client sends is ignored.
  void HoldOpen(platform::BlockingSocket& client) {
    char buffer[4096];
    while (!server_.Stopping().Stopped())
      if (client.Receive(buffer, sizeof buffer, 50) == 0) return;
  }

  // Up to the request's blank line; false when the client went first.
  bool ReadRequest(platform::BlockingSocket& client) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && !server_.Stopping().Stopped()) {
      const long count = client.Receive(buffer, sizeof buffer, 50);
      if (count == 0) return false;
      if (count > 0) request.append(buffer, std::size_t(count));
    }
    return !server_.Stopping().Stopped();
  }

  void Answer(platform::BlockingSocket& client) {
    if (!script_.Head.empty()) client.SendAll(script_.Head, kIoMs);
    const std::string part =
        "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(script_.Picture.size()) + "\r\n\r\n";
    auto next = std::chrono::steady_clock::now();
    for (int sent = 0; !script_.Picture.empty() && (script_.Pictures < 0 || sent < script_.Pictures); ++sent) {
      if (!server_.Stopping().WaitUntil(next)) return;
      client.SendAll(part, kIoMs);
      client.SendAll(script_.Picture.data(), script_.Picture.size(), kIoMs);
      client.SendAll("\r\n", kIoMs);
      next += script_.Interval;
    }
  }

  PeerScript script_;
  std::atomic<int> connections_{0};
  std::atomic<int> serving_{0};
  unitsim::TcpServer server_;
};

}  // namespace test_support
