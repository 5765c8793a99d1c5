#pragma once
// The unit's wall clock: the time its live pictures show and the moment its replays move by.
// The program runs on the system's clock; tests hand in a SteppedClock and move it themselves,
// so a test of moving time waits for no real second.
#include <atomic>
#include <chrono>
#include <memory>

namespace unitsim {

class UnitClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~UnitClock() = default;
  virtual TimePoint Now() const = 0;
};

// The system's wall clock, shared.
std::shared_ptr<const UnitClock> SystemClock();

// A clock that stands where it was put until it is moved; safe to move while the unit runs.
class SteppedClock final : public UnitClock {
 public:
  explicit SteppedClock(TimePoint start = std::chrono::system_clock::now());
  TimePoint Now() const override;
  void Advance(std::chrono::system_clock::duration step);

 private:
  std::atomic<TimePoint::rep> ticks_;
};

}  // namespace unitsim
