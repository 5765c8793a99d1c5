#pragma once
// Drawing on a Bitmap: filled rectangles, stretched pictures and text. Text needs the
// Application (fonts); rectangles and pictures do not. A canvas may be used on any thread,
// one thread at a time.
#include <memory>
#include <string>

#include "platform/core/geometry.h"
#include "platform/gui/font.h"
#include "platform/media/bitmap.h"

namespace platform {

class Canvas {
 public:
  explicit Canvas(Bitmap& target);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Bitmap& Target() { return target_; }

  // Fills the rectangle (clipped to the bitmap) with colour.
  void FillRect(const Rect& area, Color colour);
  // Draws source scaled to fill the rectangle.
  void StretchDraw(const Rect& area, const Bitmap& source);

  // Text face, size in points (at 96 pixels per inch), weight and colour.
  void SetFont(const Font& font);
  // Background drawn behind text; opaque unless SetBrushClear().
  void SetBrushColour(Color colour);
  void SetBrushClear();

  // Draws text with its top-left corner at (x, y); parts outside the bitmap are cut off.
  void TextOut(int x, int y, const std::string& text);
  // Like TextOut but clipped to clip as well.
  void TextRect(const Rect& clip, int x, int y, const std::string& text);
  // Width and height the text takes with the current font.
  Size TextExtent(const std::string& text);

 private:
  struct Impl;
  Bitmap& target_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
