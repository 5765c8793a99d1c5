#pragma once
// What a web request asks of the unit, read by parameter name from any of the three request
// dialects: which stream, which cameras, which picture size, which playback session and what
// that session is to do.
#include <vector>

#include "tools/unitsim/http_request.h"
#include "tools/unitsim/playback_clock.h"

namespace unitsim {

enum class Quality { High, Medium, Low };

enum class RequestKind {
  Unknown,          // answered 404
  LiveStream,       // /live.cgi, /display_pic.cgi
  PlaybackStream,   // /playback.cgi
  PlaybackUpdate,   // /update_playback.cgi: change the session, answer, close
  ReplayPicture,    // /replay_pic.cgi: changes the session, and streams while the client reads
};

struct UnitRequest {
  RequestKind Kind = RequestKind::Unknown;
  std::vector<int> Cameras;  // in the order they take turns; one entry without "&seq="
  Quality Size = Quality::High;
  int Session = 0;
  PlaybackCommand Command;
};

// cameraCount limits the cameras a request may name; a request naming none of them is Unknown.
UnitRequest InterpretRequest(const HttpRequest& request, int cameraCount);

}  // namespace unitsim
