/*
 * Reports the processor time this process has used, kernel plus user, in seconds, or 0 if the
 * system cannot supply it.
 */
#include "platform/core/win32/windows_api.h"

#include "platform/core/process_times.h"

namespace platform {

namespace {
// Joins the two 32-bit halves; 25,000,000 ticks give 2.5.
double Seconds(const FILETIME& time) {
  ULARGE_INTEGER ticks;
  ticks.LowPart = time.dwLowDateTime;
  ticks.HighPart = time.dwHighDateTime;
  return double(ticks.QuadPart) / 1e7;  // 100 ns ticks
}
}  // namespace

double ProcessCpuSeconds() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  return Seconds(kernel) + Seconds(user);
}

}  // namespace platform
