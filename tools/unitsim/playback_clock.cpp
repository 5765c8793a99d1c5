/*
 * Works out a replay position from an anchor, a recorded second paired with the instant it held,
 * plus the time since then multiplied by a rate. Nothing ticks: a reading is computed on demand,
 * and a command first moves the anchor to the present. The parser below turns a request's moment
 * into seconds since 1970, the unit in which a command gives its jump.
 */
#include "tools/unitsim/playback_clock.h"

#include <charconv>

namespace unitsim {

PlaybackClock::PlaybackClock(double recordedSeconds, Instant now)
    : anchorSeconds_(recordedSeconds), anchor_(now) {}

double PlaybackClock::RecordedSeconds(Instant now) const {
  return anchorSeconds_ + rate_ * std::chrono::duration<double>(now - anchor_).count();
}

void PlaybackClock::Apply(const PlaybackCommand& command, Instant now) {
  // Settles the time run at the old rate before the rate changes, which would otherwise apply to
  // that stretch as well. From 1000 at rate 4, a Stop 10 seconds later fixes 1040.
  anchorSeconds_ = RecordedSeconds(now);
  anchor_ = now;
  if (command.GotoSeconds) anchorSeconds_ = double(*command.GotoSeconds);
  if (!command.Mode) return;
  switch (*command.Mode) {
    case PlaybackMode::Stop: rate_ = 0; break;
    case PlaybackMode::Play: rate_ = 1; break;
    case PlaybackMode::FastForward: rate_ = kFastSpeed; break;
    case PlaybackMode::Rewind: rate_ = -kFastSpeed; break;
    case PlaybackMode::StepForward: rate_ = 0; anchorSeconds_ += kStepSeconds; break;
    case PlaybackMode::StepBack: rate_ = 0; anchorSeconds_ -= kStepSeconds; break;
  }
}

namespace {

std::optional<int> Group(std::string_view text, std::size_t position, std::size_t length) {
  if (position + length > text.size()) return std::nullopt;
  int value = 0;
  const char* first = text.data() + position;
  const auto [end, error] = std::from_chars(first, first + length, value);
  if (error != std::errc() || end != first + length) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int64_t> ParseGotoMoment(std::string_view text) {
  using namespace std::chrono;
  if (text.size() != 19) return std::nullopt;
  const auto hours = Group(text, 0, 2), minutes = Group(text, 3, 2), seconds = Group(text, 6, 2);
  const auto first = Group(text, 9, 2), second = Group(text, 12, 2), year = Group(text, 15, 4);
  if (!hours || !minutes || !seconds || !first || !second || !year) return std::nullopt;
  if (*hours > 23 || *minutes > 59 || *seconds > 59) return std::nullopt;
  // "01:02:03:12:25:2024" fails as day 12 of month 25 and is then read as 25 December; "03:04" is
  // valid at once and means 3 April.
  year_month_day date{std::chrono::year(*year), month(unsigned(*second)), day(unsigned(*first))};
  if (!date.ok())
    date = year_month_day{std::chrono::year(*year), month(unsigned(*first)), day(unsigned(*second))};
  if (!date.ok()) return std::nullopt;
  const auto midnight = sys_days(date).time_since_epoch();
  return duration_cast<std::chrono::seconds>(midnight).count() + *hours * 3600 + *minutes * 60 +
         *seconds;
}

}  // namespace unitsim
