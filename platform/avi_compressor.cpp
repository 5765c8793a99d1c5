#include "platform/avi_compressor.h"

#include <algorithm>

#include "platform/bitmap.h"
#include "platform/jpeg_picture.h"
#include "platform/pixel_rows.h"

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
  // The picture is kept from frame to frame: its pixels are written in place.
  if (picture_.Width() != input.Width || picture_.Height() != int(height))
    picture_ = Bitmap::Uninitialised(input.Width, int(height));
  const std::uint32_t rowSize = DibHeader::RowSize(input.Width, 24);
  if (input.Height > 0) {
    CopyRowsReversedSwappingRedAndBlue(rows, rowSize, picture_.MutablePixels(), std::size_t(picture_.BytesPerLine()),
                                       input.Width, int(height));
  } else {
    // Top-down DIB rows: the same transform, one row at a time.
    for (std::uint32_t y = 0; y < height; ++y) {
      CopyRowsReversedSwappingRedAndBlue(rows + std::size_t(y) * rowSize, rowSize, picture_.MutableScanLine(int(y)),
                                         std::size_t(picture_.BytesPerLine()), input.Width, 1);
    }
  }
  encoded_ = EncodeJpeg(picture_, quality_);
  return encoded_;
}

}  // namespace platform
