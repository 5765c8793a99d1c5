#pragma once
// The per-second counters of each channel, and their totals since the control was created.
// The stream client and the display threads' hand-overs increment the counters, all on the GUI
// thread; the control alone resets them (TKeshSrvPush::ResetCounters), adding them to its
// totals first, so the totals never miss a count whatever the counters' widths.
#include <array>
#include <cstdint>

#include "model/pane_layout.h"

// Indexed by channel; only the first four entries ever count. Every picture found ends in one
// of the picture counts: displayed, routed, dropped, undecodable or unshown.
struct ChannelCounters {
  // Pictures put into the channel's own pane (the full, quad and picture-in-picture layouts).
  std::array<std::uint16_t, kPaneCount> DisplayedCount{};
  std::array<std::uint32_t, kPaneCount> BytesReceived{};
  std::array<std::uint16_t, kPaneCount> DroppedCount{};
  std::array<std::uint16_t, kPaneCount> FoundCount{};
  // Pictures handed to the display thread that did not decode (or were refused as too costly).
  std::array<std::uint16_t, kPaneCount> UndecodableCount{};
  // The multi-camera layouts' pictures, which DisplayedCount leaves out: those put into the
  // panes that show their camera, and those whose camera no pane shows.
  std::array<std::uint16_t, kPaneCount> RoutedCount{};
  std::array<std::uint16_t, kPaneCount> UnshownCount{};
};

struct ChannelTotal {
  std::uint64_t Found = 0;
  std::uint64_t Dropped = 0;
  std::uint64_t Displayed = 0;
  std::uint64_t Undecodable = 0;
  std::uint64_t Routed = 0;
  std::uint64_t Unshown = 0;
  std::uint64_t BytesReceived = 0;
};

class ChannelTotals {
 public:
  void Add(const ChannelCounters& counters) {
    for (std::size_t n = 0; n < totals_.size(); ++n) {
      totals_[n].Found += counters.FoundCount[n];
      totals_[n].Dropped += counters.DroppedCount[n];
      totals_[n].Displayed += counters.DisplayedCount[n];
      totals_[n].Undecodable += counters.UndecodableCount[n];
      totals_[n].Routed += counters.RoutedCount[n];
      totals_[n].Unshown += counters.UnshownCount[n];
      totals_[n].BytesReceived += counters.BytesReceived[n];
    }
  }
  const ChannelTotal& Channel(int n) const { return totals_[std::size_t(n)]; }

 private:
  std::array<ChannelTotal, kPaneCount> totals_{};
};
