#pragma once
// Totals since start of each channel's counters. The connection record counts per interval
// and its counters are 16 or 32 bits wide; Collect adds them to 64-bit totals and sets them
// to 0, taking over the reset that a diagnostics timer would otherwise do. Call it on the GUI
// thread (the counters' thread) often enough that no counter wraps between two calls.
#include <array>
#include <cstdint>

struct TConnectionRecord;

struct ChannelTotal {
  std::uint64_t Found = 0;
  std::uint64_t Dropped = 0;
  std::uint64_t Displayed = 0;
  std::uint64_t BytesReceived = 0;
};

class ChannelTotals {
 public:
  static constexpr int kChannels = 4;
  void Collect(TConnectionRecord& data);
  const ChannelTotal& Channel(int n) const { return totals_[n]; }

 private:
  std::array<ChannelTotal, kChannels> totals_{};
};
