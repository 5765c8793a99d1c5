#pragma once
// A failing disk for tests: while one of these lives, the process may not make any file larger
// than the limit, so a write past it fails ("File too large") as writes fail on a full disk.
// Only where the system has such a limit (POSIX); elsewhere Active() is false.
#include <cstdint>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes) {
#ifndef _WIN32
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);  // a failed write, not the end of the process
    const rlimit limit{rlim_t(bytes), previous_.rlim_max};
    active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
#else
    (void)bytes;
#endif
  }
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool Active() const { return active_; }
  // Ends the limit early (before running other programs, which would inherit it).
  void Lift() {
#ifndef _WIN32
    if (!active_) return;
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousSignal_);
#endif
    active_ = false;
  }

 private:
  bool active_ = false;
#ifndef _WIN32
  rlimit previous_{};
  sighandler_t previousSignal_ = SIG_DFL;
#endif
};
