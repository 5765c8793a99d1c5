#pragma once
// The recorded-time clock of one playback session: where in the recording the replay stands
// and how fast it moves. Time is handed in, so tests move it by hand.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tools/unitsim/unit_clock.h"

namespace unitsim {

enum class PlaybackMode { Stop, Play, FastForward, Rewind, StepForward, StepBack };

struct PlaybackCommand {
  std::optional<PlaybackMode> Mode;         // none: the request named no known verb
  std::optional<std::int64_t> GotoSeconds;  // seconds since 1970 to jump to first
};

// Fast forward and rewind run at this many recorded seconds per second.
inline constexpr double kFastSpeed = 4;
// The recording holds one picture per second, so a single step moves one second.
inline constexpr double kStepSeconds = 1;

class PlaybackClock {
 public:
  using Instant = UnitClock::TimePoint;

  PlaybackClock(double recordedSeconds, Instant now);
  void Apply(const PlaybackCommand& command, Instant now);
  double RecordedSeconds(Instant now) const;

 private:
  double anchorSeconds_;
  Instant anchor_;
  double rate_ = 0;  // a new session stands still until told to play
};

// "HH:MM:SS:DD:MM:YYYY" (any one-character separators) as seconds since 1970 in the unit's
// zone (UTC). The date groups are day then month, unless only the other order is a valid date.
std::optional<std::int64_t> ParseGotoMoment(std::string_view text);

}  // namespace unitsim
