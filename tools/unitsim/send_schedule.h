#pragma once
// The moments a stream's pictures are due: one period apart on a steady clock. A send that
// ends late is never made up for by hurrying the next ones: when less than half a period would
// be left before the next due moment, the schedule starts again a full period after that send.
// So no two pictures leave closer together than half a period.
#include <chrono>

namespace unitsim {

class SendSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  // The first picture is due at start; picturesPerSecond is clamped to at least 0.001.
  SendSchedule(double picturesPerSecond, Clock::time_point start);
  // The previous picture's send ended at sendEnded: moves on to the next due moment.
  Clock::time_point Next(Clock::time_point sendEnded);

 private:
  Clock::duration period_;
  Clock::time_point due_;
};

}  // namespace unitsim
