#include "platform/core/random.h"

#include <chrono>
#include <mutex>
#include <random>

namespace platform {

namespace {

struct Source {
  std::mutex mutex;
  std::minstd_rand engine{unsigned(std::chrono::system_clock::now().time_since_epoch().count())};
};

Source& TheSource() {
  static Source source;
  return source;
}

}  // namespace

int RandomNumber() {
  Source& source = TheSource();
  std::lock_guard lock(source.mutex);
  // The engine's low bits are its weakest; take 15 from the middle.
  return int((source.engine() >> 8) & 0x7FFF);
}

void SeedRandom(unsigned seed) {
  Source& source = TheSource();
  std::lock_guard lock(source.mutex);
  source.engine.seed(seed);
}

}  // namespace platform
