#include "tools/unitsim/send_schedule.h"

#include <algorithm>

namespace unitsim {

SendSchedule::SendSchedule(double picturesPerSecond, Clock::time_point start)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(picturesPerSecond, 0.001)))),
      due_(start) {}

SendSchedule::Clock::time_point SendSchedule::Next(Clock::time_point sendEnded) {
  due_ += period_;
  if (due_ - sendEnded < period_ / 2) due_ = sendEnded + period_;
  return due_;
}

}  // namespace unitsim
