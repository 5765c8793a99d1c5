#pragma once
// The viewer control against a simulated unit started in the same process on loopback, and
// the bounded waits the end-to-end tests use (events are processed while they wait).
#include <functional>

#include "control/kesh_srv_push.h"
#include "model/connection_record.h"
#include "platform/core/application.h"
#include "platform/gui/image_view.h"
#include "tools/unitsim/simulated_unit.h"

namespace live_view {

inline constexpr int kWaitMs = 15000;

inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs) {
  return platform::ProcessEventsUntil(done, timeoutMs);
}

// Unit first, control second: the control (and its connections) goes first.
struct LiveView {
  explicit LiveView(unitsim::UnitConfig config = {}) : unit(config) {
    unit.Start();
    control.SetBounds(0, 0, 800, 600);
    control.SetURL("127.0.0.1");
    control.SetWebPort(unit.HttpPort());
  }
  const TConnectionRecord& Data() const { return control.Data; }
  const platform::ImageView& Pane(int i) const { return *control.Data.Panes.ImageDisplay[i]; }
  bool PaneShows(int i, int pictures) const { return Pane(i).PicturesShown() >= pictures; }
  // Channel n's counts since the control was created.
  ChannelTotal Counted(int n) const { return control.CounterTotals().Channel(n); }

  unitsim::SimulatedUnit unit;
  TKeshSrvPush control{nullptr};
};

}  // namespace live_view
