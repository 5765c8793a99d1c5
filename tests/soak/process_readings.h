#pragma once
// What the soak test reads from its own process (Linux, glibc): threads and descriptors from
// /proc/self, resident memory from /proc/self/status, and the bytes the C library's allocator
// has handed out and not got back.
//
// glibc keeps freed memory for reuse, in one arena per thread it has seen at once (dozens
// here: display threads, stream clients, the simulated unit's senders), and it raises its own
// thresholds for giving blocks back as larger pictures come and go. How much of that it still
// holds depends on which arena each new thread happened to get, so resident memory read as the
// allocator leaves it wanders by tens of megabytes without anything growing. KeepAllocatorTrim()
// fixes those thresholds (blocks of 128 kB and more come from the system and go straight back to
// it) and SettledResidentKb() gives the rest of the free memory back before reading, so that
// the reading follows what the process holds.
//
// Resident memory also depends on the pages the kernel backs memory with: where the host's
// /sys/kernel/mm/transparent_hugepage/enabled says "always", any large enough stretch of the
// heap may become a 2 MB page, and readings move in steps of 2 MB, the limit itself, for a host
// setting. KeepSmallPages() turns transparent huge pages off for this process alone, so that the
// limits mean the same on every host; LargePagesKb() shows it held.
#include <malloc.h>
#include <sys/prctl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace soak {

// AddressSanitizer keeps freed blocks in quarantine and has an allocator of its own: the
// readings then say nothing about what the program holds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryReadable = false;
#else
inline constexpr bool kMemoryReadable = true;
#endif

struct ProcessCounts {
  int Threads = 0;
  int Descriptors = 0;
  bool operator<=(const ProcessCounts& other) const {
    return Threads <= other.Threads && Descriptors <= other.Descriptors;
  }
};

inline int CountEntries(const char* folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

inline ProcessCounts Counts() { return {CountEntries("/proc/self/task"), CountEntries("/proc/self/fd")}; }

inline void KeepAllocatorTrim() {
  constexpr int kGiveBackFromBytes = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kGiveBackFromBytes);
  mallopt(M_TRIM_THRESHOLD, kGiveBackFromBytes);
}

inline void KeepSmallPages() { prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0); }

inline long StatusKb(const char* field, const char* file = "/proc/self/status") {
  std::ifstream status(file);
  const std::string name = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + name.size());
  return 0;
}

// Resident memory once the allocator has given its free pages back.
inline long SettledResidentKb() {
  malloc_trim(0);
  return StatusKb("VmRSS");
}

// Memory of the process on transparent huge pages.
inline long LargePagesKb() { return StatusKb("AnonHugePages", "/proc/self/smaps_rollup"); }

inline std::string HostLargePagesSetting() {
  std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  std::getline(file, line);
  return line.empty() ? "unknown" : line;
}

// Bytes handed out by the allocator (all arenas, and blocks of their own mapping) not yet freed.
inline long HeapInUseKb() {
  const struct mallinfo2 info = mallinfo2();
  return long((info.uordblks + info.hblkhd) / 1024);
}

}  // namespace soak
