#include "display/pane_fit.h"

#include <algorithm>

#include "platform/gui/image_view.h"

platform::Size LargestPaneArea(const PaneViews& views, const PaneSet& panes) {
  platform::Size largest;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    const platform::ImageView* view = views.ImageDisplay[pane];
    if (!panes.test(std::size_t(pane)) || !view) continue;
    const platform::Size area = view->AreaSize();
    largest.Width = std::max(largest.Width, area.Width);
    largest.Height = std::max(largest.Height, area.Height);
  }
  return largest;
}

bool DecodeForPanes(platform::JpegPicture& picture, const platform::MemoryStream& stream, const PaneViews& views,
                    const PaneSet& panes, const std::function<bool()>& stopRequested) {
  return picture.LoadForArea(stream, LargestPaneArea(views, panes), stopRequested);
}
