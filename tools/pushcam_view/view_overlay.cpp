#include "tools/pushcam_view/view_overlay.h"

#include <algorithm>

#include "control/kesh_srv_push.h"
#include "platform/gui/image_view.h"
#include "tools/pushcam_view/view_monitor.h"

namespace {

constexpr int kMargin = 4;
constexpr int kStateNoticeTop = 24;
const platform::Font kNoticeFont{"Sans Serif", 9, true, platform::kWhite};

std::unique_ptr<platform::Panel> Notice(platform::Form& form, const std::string& name) {
  auto notice = std::make_unique<platform::Panel>(nullptr, &form);
  notice->SetName(name);
  notice->SetColour(platform::kBlack);
  notice->SetFont(kNoticeFont);
  notice->SetVisible(false);
  notice->SetClickThrough(true);  // a click on a pane still reaches it: its menu, its selection
  return notice;
}

void Place(platform::Panel& notice, const std::string& text, const platform::Rect& area) {
  notice.SetCaption(text);
  notice.SetBounds(area.Left, area.Top, area.Width, area.Height);
  notice.SetVisible(true);
}

}  // namespace

ViewOverlay::ViewOverlay(platform::Form& form, const TKeshSrvPush& control) : control_(control) {
  for (int pane = 0; pane < kPaneCount; ++pane) paneNotices_[pane] = Notice(form, "paneNotice" + std::to_string(pane));
  stateNotice_ = Notice(form, "stateNotice");
}

void ViewOverlay::Update(const ViewMonitor& monitor, bool fullScreen, Clock::time_point now) {
  const platform::Rect control = control_.Bounds();
  for (int pane = 0; pane < kPaneCount; ++pane) {
    platform::Panel& notice = *paneNotices_[pane];
    const platform::ImageView& view = *control_.Data.Panes.ImageDisplay[pane];
    const std::string text = view.Visible() ? monitor.PaneNotice(pane) : "";
    if (text.empty()) {
      notice.SetVisible(false);
      continue;
    }
    const platform::Rect area = view.Bounds();
    const int height = std::min(kNoticeHeight, area.Height);
    Place(notice, text,
          {control.Left + area.Left + kMargin, control.Top + area.Top + (area.Height - height) / 2,
           std::max(0, area.Width - 2 * kMargin), height});
  }

  const std::string headline = monitor.Headline();
  if (headline != headline_ && fullScreen) stateNoticeUntil_ = now + kStateNoticeTime;
  headline_ = headline;
  if (!fullScreen || now >= stateNoticeUntil_) {
    stateNotice_->SetVisible(false);
    return;
  }
  std::string text = monitor.State();
  if (const std::string problem = monitor.Problem(); !problem.empty()) text += " - " + problem;
  Place(*stateNotice_, text,
        {control.Left + kStateNoticeTop, control.Top + kStateNoticeTop,
         std::max(0, control.Width - 2 * kStateNoticeTop), kNoticeHeight});
}

std::string ViewOverlay::Shown(const platform::Panel& notice) { return notice.Visible() ? notice.Caption() : ""; }

std::string ViewOverlay::PaneNotice(int pane) const { return Shown(*paneNotices_[pane]); }

std::string ViewOverlay::StateNotice() const { return Shown(*stateNotice_); }
