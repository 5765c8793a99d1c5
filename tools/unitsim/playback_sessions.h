#pragma once
// The unit's playback sessions by number, shared by every connection: a stream request and any
// later update naming the same session steer the same clock and camera.
#include <map>
#include <mutex>

#include "tools/unitsim/playback_clock.h"

namespace unitsim {

struct SessionView {
  int Camera = 1;
  double RecordedSeconds = 0;
};

class PlaybackSessions {
 public:
  // A new session starts this far behind the unit's clock, standing still.
  static constexpr double kStartBehindSeconds = 3600;

  // Creates the session if needed; camera 0 leaves the session's camera as it is.
  void Apply(int session, int camera, const PlaybackCommand& command, PlaybackClock::Instant now);
  SessionView View(int session, PlaybackClock::Instant now);

 private:
  struct Session {
    PlaybackClock Clock;
    int Camera;
  };
  Session& Find(int session, PlaybackClock::Instant now);

  std::mutex mutex_;
  std::map<int, Session> sessions_;
};

}  // namespace unitsim
