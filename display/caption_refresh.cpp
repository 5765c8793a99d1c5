/*
 * Splits a caption change into a decision, returned as a plain value that touches no strip, and a
 * later step that compares it with the strips and writes the differences.
 */
#include "display/caption_refresh.h"

CaptionRefresh DecideCaptionRefresh(DetailsHeaderKind found, const ImageDetails& details, int channel,
                                    PaneLayout layout, std::span<const std::int16_t, kPaneCount> paneCamera) {
  CaptionRefresh refresh;
  if (found == DetailsHeaderKind::None) return refresh;
  const bool textHeader = found == DetailsHeaderKind::Text;
  // A channel outside 0 to kPaneCount - 1 sets no bit, so the texts below are still filled in but
  // ApplyCaptionRefresh writes none of them.
  if (!textHeader && layout.RoutesByCamera())
    refresh.Panes = layout.PanesShowingCamera(paneCamera, details.Number);
  else if (channel >= 0 && channel < kPaneCount)
    refresh.Panes.set(std::size_t(channel));
  refresh.Name = details.Name;
  refresh.Footer = textHeader ? details.AdjustedTime : details.Time;
  refresh.Footer += ' ';
  refresh.Footer += textHeader ? details.AdjustedDate : details.Date;
  return refresh;
}

void ApplyCaptionRefresh(const CaptionRefresh& refresh, bool debugDisplay, PaneCaptions& captions) {
  using Strip = PaneCaptions::Strip;
  const auto update = [&captions](Strip strip, int pane, const std::string& text) {
    // HasStrip must be asked first: the display thread's Caption dereferences the strip's panel,
    // which is null where a pane lacks one.
    if (captions.HasStrip(strip, pane) && captions.Caption(strip, pane) != text)
      captions.SetCaption(strip, pane, text);
  };
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (!refresh.Panes.test(std::size_t(pane))) continue;
    if (!debugDisplay) update(Strip::Header, pane, refresh.Name);
    update(Strip::Footer, pane, refresh.Footer);
  }
}
