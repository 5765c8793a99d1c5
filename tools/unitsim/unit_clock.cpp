#include "tools/unitsim/unit_clock.h"

namespace unitsim {

namespace {

class SystemUnitClock final : public UnitClock {
 public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace

std::shared_ptr<const UnitClock> SystemClock() {
  static const auto clock = std::make_shared<const SystemUnitClock>();
  return clock;
}

SteppedClock::SteppedClock(TimePoint start) : ticks_(start.time_since_epoch().count()) {}

UnitClock::TimePoint SteppedClock::Now() const {
  return TimePoint(TimePoint::duration(ticks_.load()));
}

void SteppedClock::Advance(std::chrono::system_clock::duration step) { ticks_ += step.count(); }

}  // namespace unitsim
