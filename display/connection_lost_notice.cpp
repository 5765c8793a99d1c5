/*
 * Copies the view's decoded JPEG into a bitmap of equal size, draws the text there and hands the
 * result back to the view.
 */
#include "display/connection_lost_notice.h"

#include <string>

#include "platform/gui/canvas.h"
#include "platform/gui/image_view.h"
#include "platform/media/bitmap.h"
#include "platform/media/jpeg_picture.h"

void ShowConnectionLost(platform::ImageView& view) {
  const platform::JpegPicture* picture = view.HeldJpeg();
  if (!picture || picture->Empty()) return;
  platform::Bitmap bitmap(picture->Width(), picture->Height());
  platform::Canvas canvas(bitmap);
  canvas.StretchDraw({0, 0, bitmap.Width(), bitmap.Height()}, picture->Decoded());
  platform::Font font;
  font.Colour = platform::kWhite;
  font.Bold = true;
  font.PointSize = 18;
  canvas.SetFont(font);
  canvas.SetBrushColour(platform::kBlack);
  const std::string text = "Connection Lost";
  const platform::Size extent = canvas.TextExtent(text);
  // Half the text height is left free above it: a 200 x 30 text on a 704-wide picture starts at x
  // = 352 - 100 = 252, y = 15.
  canvas.TextOut(bitmap.Width() / 2 - extent.Width / 2, extent.Height / 2, text);
  view.ShowBitmap(bitmap);
  view.Repaint();
}
