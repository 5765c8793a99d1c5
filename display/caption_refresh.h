#pragma once
// After a picture's details header has been read, the pane strips show the camera's name above
// the picture and its time and date below. The decision (which panes, which texts) is made on
// the display thread; applying it to the strips happens on the GUI thread before the picture of
// the same hand-over is put into its panes.
#include <cstdint>
#include <span>
#include <string>

#include "display/image_details.h"
#include "model/pane_layout.h"

struct CaptionRefresh {
  PaneSet Panes;       // empty: no caption changes
  std::string Name;    // header caption
  std::string Footer;  // footer caption: time, one blank, date
};

// A text header sets pane `channel` to Name and "AdjustedTime AdjustedDate" whatever the layout
// (a multi-camera layout has the single channel 0). A binary header sets "Time Date": pane
// `channel` in the full, quad and picture-in-picture layouts, every pane showing camera Number
// in a layout that routes by camera. No header: nothing.
CaptionRefresh DecideCaptionRefresh(DetailsHeaderKind found, const ImageDetails& details, int channel,
                                    PaneLayout layout, std::span<const std::int16_t, kPaneCount> paneCamera);

// The header and footer strips of the panes; a pane may lack either.
class PaneCaptions {
 public:
  enum class Strip { Header, Footer };
  virtual ~PaneCaptions() = default;
  virtual bool HasStrip(Strip strip, int pane) const = 0;
  virtual const std::string& Caption(Strip strip, int pane) const = 0;
  // Sets the caption and repaints the strip.
  virtual void SetCaption(Strip strip, int pane, const std::string& caption) = 0;
};

// Writes only captions that change, so the same name arriving with every picture repaints
// nothing. While debugDisplay is on the header strips belong to the statistics line and are
// left alone; the footers still follow the pictures.
void ApplyCaptionRefresh(const CaptionRefresh& refresh, bool debugDisplay, PaneCaptions& captions);
