#pragma once
// The run-time library's pseudo-random source: results 0 to 32767.

namespace platform {

int RandomNumber();
void SeedRandom(unsigned seed);

}  // namespace platform
