#pragma once
// A 24-bit RGB bitmap: rows top to bottom, 3 bytes per pixel (R, G, B), rows packed without
// padding. Copies share the pixels until one of them is written (copy on write), so handing a
// bitmap to a pane or a caller costs no pixel copy.
#include <cstdint>
#include <memory>

#include "platform/core/geometry.h"

namespace platform {

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);  // filled with black
  // Pixels left unset, for a decoder that writes every one of them (saves a clearing pass).
  static Bitmap Uninitialised(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  int BytesPerLine() const { return width_ * 3; }

  const std::uint8_t* Pixels() const;
  const std::uint8_t* ScanLine(int y) const { return Pixels() + std::size_t(y) * BytesPerLine(); }
  // Writable access; detaches from shared copies first.
  std::uint8_t* MutablePixels();
  std::uint8_t* MutableScanLine(int y) { return MutablePixels() + std::size_t(y) * BytesPerLine(); }

  Color PixelAt(int x, int y) const;
  void SetPixel(int x, int y, Color colour);

 private:
  int width_ = 0;
  int height_ = 0;
  std::size_t ByteCount() const { return std::size_t(width_) * height_ * 3; }
  std::shared_ptr<std::uint8_t[]> pixels_;
};

}  // namespace platform
