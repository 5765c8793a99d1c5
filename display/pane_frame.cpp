#include "display/pane_frame.h"

#include "display/captioned_frame.h"
#include "platform/gui/image_view.h"
#include "platform/gui/panel.h"

namespace {
std::string CaptionOf(const platform::Panel* strip) { return strip ? strip->Caption() : std::string(); }
}  // namespace

const platform::JpegPicture* PaneJpegPicture(const PaneViews& panes, int pane) {
  const platform::ImageView* view = panes.ImageDisplay[pane];
  return view ? view->HeldJpeg() : nullptr;
}

platform::Bitmap CaptionedFrameOfPane(const PaneViews& panes, int pane) {
  const platform::JpegPicture* picture = PaneJpegPicture(panes, pane);
  if (!picture) return {};
  return ComposeCaptionedFrame(picture->Decoded(), CaptionOf(panes.ImageHeader[pane]), CaptionOf(panes.ImageFooter[pane]));
}
