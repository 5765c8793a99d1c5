#pragma once
// One flag that ends every wait of a server's threads at once when the unit stops.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace unitsim {

class StopSignal {
 public:
  void Stop();
  void Reset();
  bool Stopped() const;
  // Sleeps until deadline; false when stopped before (or at) that point.
  bool WaitUntil(std::chrono::steady_clock::time_point deadline);

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopped_ = false;
};

}  // namespace unitsim
