#pragma once
// CPU time of the running process, for reports and benchmarks.

namespace platform {

// User plus system CPU seconds the process has used since it started (every thread). Unlike
// std::clock, which counts wall time on Windows.
double ProcessCpuSeconds();

}  // namespace platform
