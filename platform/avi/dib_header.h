#pragma once
// The 40-byte bitmap information header of device-independent bitmaps (BITMAPINFOHEADER), as
// stored in files: little-endian, no padding. A positive height means bottom-up rows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

struct DibHeader {
  static constexpr std::size_t kSize = 40;
  static constexpr std::uint32_t kUncompressed = 0;  // BI_RGB

  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::uint16_t Planes = 1;
  std::uint16_t BitCount = 0;
  std::uint32_t Compression = kUncompressed;
  std::uint32_t ImageSize = 0;
  std::int32_t XPelsPerMeter = 0;
  std::int32_t YPelsPerMeter = 0;
  std::uint32_t ColoursUsed = 0;
  std::uint32_t ColoursImportant = 0;

  // Bytes of one row of uncompressed pixels: rows are padded to a multiple of 4 bytes.
  static std::uint32_t RowSize(std::int32_t width, int bitCount) {
    return ((std::uint32_t(bitCount) * std::uint32_t(width) + 31) / 32) * 4;
  }

  // Rows of the picture, whichever way they run.
  std::uint32_t Rows() const { return Height < 0 ? std::uint32_t(-std::int64_t(Height)) : std::uint32_t(Height); }
  // Bytes of the pixels of a 24-bit uncompressed picture of this size.
  std::uint64_t UncompressedSize() const { return std::uint64_t(RowSize(Width, 24)) * Rows(); }

  std::array<std::uint8_t, kSize> Serialise() const;
  // Null unless size >= 40 and the header's own size field says 40 or more.
  static std::optional<DibHeader> Parse(const void* data, std::size_t size);
};

}  // namespace platform
