#pragma once
// The compressors of AVI streams made with AviMakeCompressedStream: full frames (the 24-bit
// bottom-up DIB rows as they are, "00db" chunks) and Motion JPEG (each frame a baseline JPEG,
// "00dc" chunks, handler "MJPG"). Every frame either makes is a key frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/avi/avi_file.h"
#include "platform/avi/dib_header.h"

namespace platform {

class AviCompressor {
 public:
  // Frames wider or higher than this are refused (the stream header keeps 16-bit edges).
  static constexpr std::int32_t kMaxDimension = 32767;

  // The compressor the options name (a zero handler or "DIB ": full frames); null if none.
  static std::optional<AviCompressor> ForOptions(const AviCompressOptions& options);

  std::uint32_t Handler() const;
  std::uint32_t ChunkId() const;
  bool MotionJpeg() const { return motionJpeg_; }
  int Quality() const { return quality_; }

  // The stream format for frames of the input format; null unless the input is a 24-bit
  // uncompressed DIB of a size this compressor takes.
  std::optional<std::vector<std::uint8_t>> OutputFormat(const DibHeader& input) const;
  // One frame of rows in the input format -> the chunk's bytes, valid until the next call.
  // Throws platform::Error when the frame cannot be compressed.
  std::span<const std::uint8_t> Compress(const DibHeader& input, const std::uint8_t* rows);

 private:
  AviCompressor(bool motionJpeg, int quality) : motionJpeg_(motionJpeg), quality_(quality) {}
  bool motionJpeg_;
  int quality_;
  std::vector<std::uint8_t> encoded_;
};

}  // namespace platform
