#pragma once
// A JPEG picture over libjpeg-turbo: load (and fully decode) from a memory stream, or take a
// bitmap and encode it. Copies share the decoded pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/memory_stream.h"

namespace platform {

class JpegPicture {
 public:
  static constexpr int kDefaultQuality = 90;
  // Pictures larger than this in either direction are refused before any allocation.
  static constexpr int kMaxDimension = 8192;

  // Decodes the bytes from the stream's start to its end into a 24-bit bitmap. On failure
  // returns false, leaves the picture as it was and sets LastError().
  bool LoadFromStream(const MemoryStream& stream);
  bool LoadFromBytes(const std::uint8_t* data, std::size_t size);

  int Width() const { return bitmap_.Width(); }
  int Height() const { return bitmap_.Height(); }
  bool Empty() const { return bitmap_.Empty(); }
  const Bitmap& Decoded() const { return bitmap_; }
  const std::string& LastError() const { return lastError_; }

  // Encoding: take a bitmap, then save at CompressionQuality (default 90).
  void Assign(const Bitmap& bitmap) { bitmap_ = bitmap; }
  int CompressionQuality() const { return quality_; }
  void SetCompressionQuality(int quality) { quality_ = quality; }
  // Baseline JFIF. Throws platform::Error when the picture is empty or the file cannot be written.
  std::vector<std::uint8_t> Encode() const;
  void SaveToFile(const std::string& path) const;

 private:
  Bitmap bitmap_;
  int quality_ = kDefaultQuality;
  std::string lastError_;
};

// Encodes a bitmap as a baseline JPEG at the given quality (no picture object needed).
std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality);
// The same with a restart marker after every restartEveryRows rows of MCUs (0: none). The
// Huffman tables are always the standard ones, so row intervals of pictures of one size and
// quality can be exchanged between them.
std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality, int restartEveryRows);

}  // namespace platform
