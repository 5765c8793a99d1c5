#include "platform/avi/avi_compressor.h"

#include <algorithm>

#include "platform/media/jpeg_picture.h"

namespace platform {

namespace {
constexpr std::uint32_t kMotionJpegCompression = FourCC("MJPG");
constexpr std::uint64_t kMaxImageSize = 1ull << 30;

int JpegQuality(std::uint32_t streamQuality) {
  if (streamQuality > 10000) return JpegPicture::kDefaultQuality;
  return std::clamp(int((streamQuality + 50) / 100), 1, 100);
}

}  // namespace

std::optional<AviCompressor> AviCompressor::ForOptions(const AviCompressOptions& options) {
  if (options.Handler == 0 || options.Handler == kAviFullFramesHandler) return AviCompressor(false, 0);
  if (options.Handler == kAviMotionJpegHandler) return AviCompressor(true, JpegQuality(options.Quality));
  return std::nullopt;
}

std::uint32_t AviCompressor::Handler() const { return motionJpeg_ ? kAviMotionJpegHandler : kAviFullFramesHandler; }

std::uint32_t AviCompressor::ChunkId() const { return motionJpeg_ ? FourCC("00dc") : FourCC("00db"); }

std::optional<std::vector<std::uint8_t>> AviCompressor::OutputFormat(const DibHeader& input) const {
  if (input.Compression != DibHeader::kUncompressed || input.BitCount != 24) return std::nullopt;
  if (input.Width <= 0 || input.Width > kMaxDimension || input.Height == 0 || input.Rows() > kMaxDimension)
    return std::nullopt;
  const std::uint64_t imageSize = input.UncompressedSize();
  if (imageSize > kMaxImageSize) return std::nullopt;
  DibHeader output = input;
  output.ImageSize = std::uint32_t(imageSize);
  output.ColoursUsed = 0;
  output.ColoursImportant = 0;
  if (motionJpeg_) {
    output.Compression = kMotionJpegCompression;
    output.Height = std::int32_t(input.Rows());
  }
  const auto bytes = output.Serialise();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::span<const std::uint8_t> AviCompressor::Compress(const DibHeader& input, const std::uint8_t* rows) {
  const std::uint32_t height = input.Rows();
  if (!motionJpeg_) return {rows, std::size_t(input.UncompressedSize())};
  const std::ptrdiff_t rowSize = DibHeader::RowSize(input.Width, 24);
  // Read in place: bottom-up rows from the last one up, top-down rows (a negative height) as they are.
  const bool bottomUp = input.Height > 0;
  const std::uint8_t* top = bottomUp ? rows + (std::ptrdiff_t(height) - 1) * rowSize : rows;
  encoded_ = EncodeJpegBgrRows(top, bottomUp ? -rowSize : rowSize, input.Width, int(height), quality_);
  return encoded_;
}

}  // namespace platform
