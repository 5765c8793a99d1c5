#include "display/captioned_frame.h"

#include "platform/gui/canvas.h"

namespace {

// Any legible sans-serif face; this one is installed with the system (fonts-dejavu-core).
platform::Font CaptionFont() {
  platform::Font font;
  font.Name = "DejaVu Sans";
  font.PointSize = 18;
  font.Bold = true;
  font.Colour = platform::kWhite;
  return font;
}

// Centred on (centreX, centreY); each half is truncated on its own (w/2 - cx/2, not
// (w - cx)/2), so a caption wider than the frame starts left of it and is cut at both sides.
void DrawCentred(platform::Canvas& canvas, int centreX, int centreY, const std::string& text) {
  const platform::Size extent = canvas.TextExtent(text);
  canvas.TextOut(centreX - extent.Width / 2, centreY - extent.Height / 2, text);
}

}  // namespace

int CaptionedFrameHeight(int width, int height) {
  const bool fieldPicture = width > 320 && width > 2 * height;
  return (fieldPicture ? 2 * height : height) + 2 * kCaptionBandHeight;
}

platform::Bitmap ComposeCaptionedFrame(const platform::Bitmap& picture, const std::string& headerText,
                                       const std::string& footerText) {
  if (picture.Empty()) return {};
  const int width = picture.Width();
  const int frameHeight = CaptionedFrameHeight(width, picture.Height());
  const int pictureHeight = frameHeight - 2 * kCaptionBandHeight;

  platform::Bitmap frame(width, frameHeight);
  platform::Canvas canvas(frame);
  canvas.FillRect({0, 0, width, frameHeight}, platform::kBlack);
  canvas.StretchDraw({0, kCaptionBandHeight, width, pictureHeight}, picture);
  canvas.SetFont(CaptionFont());
  canvas.SetBrushColour(platform::kBlack);
  DrawCentred(canvas, width / 2, kCaptionBandHeight / 2, headerText);
  DrawCentred(canvas, width / 2, frameHeight - kCaptionBandHeight / 2, footerText);
  return frame;
}
