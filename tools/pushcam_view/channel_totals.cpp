/*
 * Moves the counters out of the connection record in read-and-clear steps, so a second Collect
 * without new counts between adds nothing.
 */
#include "tools/pushcam_view/channel_totals.h"

#include "client/connection_record.h"

void ChannelTotals::Collect(TConnectionRecord& data) {
  // Generic, so counters of different widths widen to 64 bits before they are cleared.
  const auto take = [](auto& counter) {
    const std::uint64_t value = counter;
    counter = 0;
    return value;
  };
  for (int n = 0; n < kChannels; ++n) {
    ChannelTotal& total = totals_[n];
    total.Found += take(data.FoundCount[n]);
    total.Dropped += take(data.DroppedCount[n]);
    total.Displayed += take(data.DisplayedCount[n]);
    total.BytesReceived += take(data.BytesReceived[n]);
  }
}
