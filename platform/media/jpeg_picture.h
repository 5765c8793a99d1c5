#pragma once
// A JPEG picture over libjpeg-turbo: load (and fully decode) from a memory stream, or take a
// bitmap and encode it. Copies share the decoded pixels.
//
// For a pane, a picture is instead decoded at a reduced scale fitting the pane, straight into
// the window system's pixel form, and its bytes are kept: the whole picture is decoded from
// them only if someone asks for it.
//
// A decode is bounded before and while it runs, since the bytes come from the network: the
// declared size must be one the input can plausibly fill, libjpeg's working memory is limited,
// pictures of many scans are refused, and a stop check given with the load can end it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/memory_stream.h"
#include "platform/media/bitmap.h"
#include "platform/media/screen_image.h"

namespace platform {

// The working memory libjpeg needs beyond its small row buffers for a picture of that size:
// the coefficients of the whole picture, in which progressive and multi-scan pictures are held
// (2 bytes each, three full-size components at most, each padded to whole 16-pixel blocks).
// Baseline pictures need none of it.
constexpr std::size_t JpegDecodeMemoryFor(int width, int height) {
  return std::size_t(width + 16) * std::size_t(height + 16) * 6;
}

class JpegPicture {
 public:
  static constexpr int kDefaultQuality = 90;
  // Pictures larger than this in either direction are refused before any allocation.
  static constexpr int kMaxDimension = 8192;
  // A Huffman-coded picture spends at least two bits on each 8 x 8 block (a DC and an end of
  // block code), so n bytes fill at most 256 n pixels; a picture declaring more is refused
  // before its pixels are decoded.
  static constexpr std::size_t kMostPixelsPerByte = 256;
  // More scans than a progressive picture of libjpeg's own scripts has (10) are refused.
  static constexpr int kMostScans = 12;

  // The limit each decode starts with: a full HD picture of any kind.
  static constexpr std::size_t kDefaultDecodeMemoryLimit = JpegDecodeMemoryFor(1920, 1080);

  // A picture that would need more working memory than this is refused.
  void SetDecodeMemoryLimit(std::size_t bytes) { decodeMemoryLimit_ = bytes; }
  std::size_t DecodeMemoryLimit() const { return decodeMemoryLimit_; }
  // Decodes the bytes from the stream's start to its end into a 24-bit bitmap. On failure
  // (bad data, or a picture beyond the bounds above) returns false, leaves the picture as it
  // was and sets LastError(). stopRequested, when given, is asked over and over while the
  // picture decodes (at least once every two rows); true ends the decode, which then fails.
  bool LoadFromStream(const MemoryStream& stream, const std::function<bool()>& stopRequested = {});
  bool LoadFromBytes(const std::uint8_t* data, std::size_t size, const std::function<bool()>& stopRequested = {});

  // Pictures with restart markers are decoded between the markers by libjpeg-turbo's fast
  // Huffman decoder, which it otherwise leaves to pictures without them (jpeg_picture.cpp), where
  // the build found the library to be the version that wrap was written for; elsewhere, or while
  // switched off, they take the plain decode, which gives the same pixels.
  static bool FastRestartsBuilt();
  // On from the start where built; off (for tests and measurements that compare the two) every
  // decode of any thread that starts afterwards is the plain one.
  static void SetFastRestarts(bool on);
  static bool FastRestarts();
  // Pictures decoded the fast way since the process started, on any thread.
  static std::uint64_t FastRestartPictures();

  // The largest reduction libjpeg's scaled decoding offers (1, 2, 4 or 8) that still gives at
  // least 7/8 of the area in each direction, so a decoded picture is never stretched by more
  // than 8/7. Other reductions are slower to decode than the whole picture.
  static int ReductionFor(Size picture, Size area);
  // Decodes, within the same bounds, at ReductionFor(picture, area) into ScreenPixels() and
  // keeps the bytes for Decoded(). Failure as LoadFromStream.
  bool LoadForArea(const MemoryStream& stream, Size area, const std::function<bool()>& stopRequested = {});

  // The picture's own size, whatever scale it was decoded at.
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // The whole picture. After LoadForArea it is decoded from the kept bytes the first time it is
  // asked for (from any thread; copies share it).
  const Bitmap& Decoded() const;
  const std::string& LastError() const { return lastError_; }
  // The size the header of the picture last given to a load declared, whether or not it
  // decoded; 0 x 0 when no header could be read.
  Size LastDeclaredSize() const { return lastDeclared_; }

  // After LoadForArea: the picture as decoded, which a view scales to its area as it copies it
  // into the window; empty otherwise.
  const ScreenImage& ScreenPixels() const { return screen_; }

  // Encoding: take a bitmap, then save at CompressionQuality (default 90).
  void Assign(const Bitmap& bitmap);
  int CompressionQuality() const { return quality_; }
  void SetCompressionQuality(int quality) { quality_ = quality; }
  // Baseline JFIF. Throws platform::Error when the picture is empty or the file cannot be written.
  std::vector<std::uint8_t> Encode() const;
  void SaveToFile(const std::string& path) const;

 private:
  void Recycle();  // moves the image of the picture held into recycled_
  struct Whole;    // the whole picture, or the bytes it is decoded from when asked
  std::shared_ptr<Whole> whole_;
  int width_ = 0;
  int height_ = 0;
  ScreenImage screen_;
  // Pixels of earlier pictures, written again once no view holds them: a large new image costs
  // the kernel more in fresh pages than decoding into it does. A copy of the picture starts
  // without any, so that they stay unshared.
  struct OwnImages {
    std::vector<ScreenImage> images;
    OwnImages() = default;
    OwnImages(const OwnImages&) {}
    OwnImages& operator=(const OwnImages&) { return *this; }
  };
  OwnImages recycled_;
  int quality_ = kDefaultQuality;
  std::string lastError_;
  Size lastDeclared_;
  std::size_t decodeMemoryLimit_ = kDefaultDecodeMemoryLimit;
};

// Encodes a bitmap as a baseline JPEG at the given quality (no picture object needed).
std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality);
// The same with a restart marker after every restartEveryRows rows of MCUs (0: none). The
// Huffman tables are always the standard ones, so row intervals of pictures of one size and
// quality can be exchanged between them.
std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality, int restartEveryRows);

// Encodes rows of blue, green, red pixels as EncodeJpeg does, reading them where they are:
// topRow is the picture's top row, rowStep the bytes from one row to the one below it (negative
// for the bottom-up rows of a device-independent bitmap).
std::vector<std::uint8_t> EncodeJpegBgrRows(const std::uint8_t* topRow, std::ptrdiff_t rowStep, int width, int height,
                                            int quality);

}  // namespace platform
