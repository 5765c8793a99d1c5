/*
 * Keeps a clock and a camera per session number behind one mutex, creating the entry when a
 * command or a view first names it.
 */
#include "tools/unitsim/playback_sessions.h"

namespace unitsim {

// Callers hold mutex_ until they are done with the returned reference. A session created at second
// 10000 starts at 6400 with camera 1.
PlaybackSessions::Session& PlaybackSessions::Find(int session, PlaybackClock::Instant now) {
  auto found = sessions_.find(session);
  if (found == sessions_.end()) {
    const double wall = std::chrono::duration<double>(now.time_since_epoch()).count();
    found = sessions_.emplace(session, Session{PlaybackClock(wall - kStartBehindSeconds, now), 1})
                .first;
  }
  return found->second;
}

void PlaybackSessions::Apply(int session, int camera, const PlaybackCommand& command,
                             PlaybackClock::Instant now) {
  std::lock_guard lock(mutex_);
  Session& entry = Find(session, now);
  if (camera > 0) entry.Camera = camera;
  entry.Clock.Apply(command, now);
}

SessionView PlaybackSessions::View(int session, PlaybackClock::Instant now) {
  std::lock_guard lock(mutex_);
  Session& entry = Find(session, now);
  return {entry.Camera, entry.Clock.RecordedSeconds(now)};
}

}  // namespace unitsim
