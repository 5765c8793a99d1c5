#include "tools/unitsim/web_server.h"

#include <cmath>

#include "platform/core/error.h"
#include "tools/unitsim/http_request.h"
#include "tools/unitsim/recorded_pictures.h"
#include "tools/unitsim/send_schedule.h"
#include "tools/unitsim/stream_sender.h"
#include "tools/unitsim/unit_request.h"

namespace unitsim {
namespace {

constexpr int kReceivePollMs = 200;
constexpr auto kRequestTimeout = std::chrono::seconds(10);
constexpr std::size_t kMaxRequestBytes = 16384;

DetailsKind DetailsOf(const UnitConfig& config) {
  if (config.NoDetails) return DetailsKind::None;
  return config.RequestDialect == Dialect::Talmor ? DetailsKind::Text : DetailsKind::Binary;
}

std::string ReasonPhrase(int code) {
  switch (code) {
    case 200: return "OK";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

const std::string kNotFound = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
const std::string kUnauthorized =
    "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"unitsim\"\r\n"
    "Content-Length: 0\r\n\r\n";
const std::string kUpdated = "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n";

// Waits until the client closes or the server stops, reading and dropping what it sends.
void WaitForClose(platform::BlockingSocket& socket, StopSignal& stop) {
  char scratch[512];
  try {
    while (!stop.Stopped() && socket.Receive(scratch, sizeof scratch, kReceivePollMs) != 0) {
    }
  } catch (const platform::Error&) {
  }
}

}  // namespace

WebServer::WebServer(const UnitConfig& config, RequestLog& log)
    : config_(config),
      log_(log),
      pictures_(config.Cameras, DetailsOf(config), config.BigPictures,
                config.RecordedPicturesPath.empty()
                    ? RecordedPictures()
                    : LoadRecordedPictures(config.RecordedPicturesPath, DetailsOf(config))),
      details_(DetailsOf(config)),
      stop_(server_.Stopping()) {}

WebServer::~WebServer() { Stop(); }

void WebServer::Start() {
  server_.Start(config_.BindAddress, config_.HttpPort,
                [this](platform::BlockingSocket& connection) { Serve(connection); });
}

void WebServer::Stop() { server_.Stop(); }

std::string WebServer::CameraName(int camera) const {
  const std::size_t index = std::size_t(camera - 1);
  if (index < config_.CameraNames.size() && !config_.CameraNames[index].empty())
    return config_.CameraNames[index];
  return "Camera " + std::to_string(camera);
}

void WebServer::Serve(platform::BlockingSocket& socket) {
  std::string received;
  std::optional<std::size_t> headLength;
  const auto deadline = std::chrono::steady_clock::now() + kRequestTimeout;
  try {
    char buffer[2048];
    while (!(headLength = RequestHeadLength(received))) {
      if (stop_.Stopped() || received.size() > kMaxRequestBytes ||
          std::chrono::steady_clock::now() > deadline)
        return;
      const long count = socket.Receive(buffer, sizeof buffer, kReceivePollMs);
      if (count == 0) return;
      if (count > 0) received.append(buffer, std::size_t(count));
    }
  } catch (const platform::Error&) {
    return;
  }

  const std::optional<HttpRequest> http = ParseHttpRequest(received.substr(0, *headLength));
  StreamSender sender(socket, config_, stop_);
  if (!http) {
    sender.Send(kNotFound);
    return;
  }
  log_.Line(http->RequestLine);
  for (const std::string& line : http->HeaderLines) log_.Line(LoggedHeaderLine(line));
  if (!http->Header("Authorization")) log_.Line("Authorization: absent");

  const UnitRequest request = InterpretRequest(*http, config_.Cameras);
  if (request.Kind == RequestKind::Unknown) {
    sender.Send(kNotFound);
    return;
  }
  const auto steer = [&] {
    sessions_.Apply(request.Session, request.Cameras.front(), request.Command, config_.Clock->Now());
  };
  // Updates steer the session whether or not they carry credentials: the viewer sends none.
  if (request.Kind == RequestKind::PlaybackUpdate) {
    steer();
    sender.Send(kUpdated);
    return;
  }
  // A request the unit asks credentials of does nothing else: the replay form of the older
  // dialects, which serves as stream and as update, included.
  const bool protectedUnit = !config_.WebUser.empty() || !config_.WebPassword.empty();
  if (protectedUnit && !CarriesCredentials(*http, config_.WebUser, config_.WebPassword)) {
    sender.Send(kUnauthorized);
    return;
  }
  if (request.Kind != RequestKind::LiveStream) steer();
  SendStream(socket, request);
}

void WebServer::SendStream(platform::BlockingSocket& socket, const UnitRequest& request) {
  // Each picture leaves in sends of its own at its due moment, never held back by the system
  // to be joined with the next one.
  try {
    socket.SendImmediately();
  } catch (const platform::Error&) {
    return;
  }
  StreamSender sender(socket, config_, stop_);
  std::string head;
  if (config_.GarbageBeforeStatus) head += "GARBAGE before the status line\r\n";
  head += "HTTP/1.0 " + std::to_string(config_.StatusCode) + " " + ReasonPhrase(config_.StatusCode);
  // Only a 200 is followed by pictures; any other status is the whole answer.
  if (config_.StatusCode != 200) {
    sender.Send(head + "\r\nContent-Length: 0\r\n\r\n");
    return;
  }
  head += "\r\nContent-Type: multipart/x-mixed-replace;boundary=" + std::string(kBoundary) +
          "\r\nCache-Control: no-cache\r\nPragma: no-cache\r\n\r\n";
  if (!sender.Send(head)) return;

  // The rate is kept by the real clock; what the pictures show goes by the unit's clock.
  SendSchedule schedule(config_.PicturesPerSecond, SendSchedule::Clock::now());
  const bool live = request.Kind == RequestKind::LiveStream;
  std::vector<std::uint8_t> part;
  for (long sent = 0; !stop_.Stopped(); ++sent) {
    if (config_.CloseAfterPictures > 0 && sent >= config_.CloseAfterPictures) return;
    if (config_.StallAfterPictures > 0 && sent >= config_.StallAfterPictures) {
      WaitForClose(socket, stop_);
      return;
    }
    PictureDetails details;
    if (live) {
      details.Camera = request.Cameras[std::size_t(sent) % request.Cameras.size()];
      details.Seconds = std::chrono::duration_cast<std::chrono::seconds>(
                            config_.Clock->Now().time_since_epoch()).count();
    } else {
      const SessionView view = sessions_.View(request.Session, config_.Clock->Now());
      details.Camera = view.Camera;
      details.Seconds = std::int64_t(std::floor(view.RecordedSeconds));
    }
    details.Name = CameraName(details.Camera);
    const auto picture = pictures_.Picture(details.Camera, request.Size, details.Seconds);

    const std::string partHead = std::string("--") + kBoundary +
                                 "\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                                 std::to_string(picture->size()) + "\r\n\r\n";
    part.assign(partHead.begin(), partHead.end());
    part.insert(part.end(), picture->begin(), picture->end());
    WriteDetailsSegment(details_, details, part.data() + partHead.size() + kDetailsOffset);
    part.insert(part.end(), {'\r', '\n'});
    if (!sender.Send(part.data(), part.size())) return;
    if (!stop_.WaitUntil(schedule.Next(SendSchedule::Clock::now()))) return;
  }
}

}  // namespace unitsim
