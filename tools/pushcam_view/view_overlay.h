#pragma once
// The viewer program's notices above the control, which itself stays as it is: each pane of
// the layout that holds no picture shows across its middle what the view's watch says of it
// ("no signal", "the unit a:p cannot be reached", "waiting for the password") until a picture
// comes; and while the window is full screen, where no status line shows, a change of the view's
// state shows over the picture for a few seconds. The notices are the window's children, stacked
// above the control.
#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "model/pane_layout.h"
#include "platform/gui/form.h"
#include "platform/gui/panel.h"

class TKeshSrvPush;
class ViewMonitor;

class ViewOverlay {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kStateNoticeTime{4};
  static constexpr int kNoticeHeight = 26;

  ViewOverlay(platform::Form& form, const TKeshSrvPush& control);

  // Shows the notices as of now; fullScreen: the window shows no status line.
  void Update(const ViewMonitor& monitor, bool fullScreen, Clock::time_point now);

  // The notice shown over the pane, or over the picture for the state; empty when none shows.
  std::string PaneNotice(int pane) const;
  std::string StateNotice() const;

 private:
  static std::string Shown(const platform::Panel& notice);

  const TKeshSrvPush& control_;
  std::array<std::unique_ptr<platform::Panel>, kPaneCount> paneNotices_;
  std::unique_ptr<platform::Panel> stateNotice_;
  std::string headline_;  // as of the last update
  Clock::time_point stateNoticeUntil_{};
};
