/*
 * Converts the bitmap header between its fields and its 40 little-endian bytes, one field at a
 * time, so neither the compiler's struct layout nor the machine's byte order matters.
 */
#include "platform/avi/dib_header.h"

#include "platform/core/little_endian.h"

namespace platform {

std::array<std::uint8_t, DibHeader::kSize> DibHeader::Serialise() const {
  std::array<std::uint8_t, kSize> bytes{};
  std::uint8_t* out = bytes.data();
  PutLittle32(out, kSize);
  // Signed fields go through unsigned as two's complement, so a height of -2 is stored as
  // 0xFFFFFFFE and Parse gets -2 back.
  PutLittle32(out + 4, std::uint32_t(Width));
  PutLittle32(out + 8, std::uint32_t(Height));
  PutLittle16(out + 12, Planes);
  PutLittle16(out + 14, BitCount);
  PutLittle32(out + 16, Compression);
  PutLittle32(out + 20, ImageSize);
  PutLittle32(out + 24, std::uint32_t(XPelsPerMeter));
  PutLittle32(out + 28, std::uint32_t(YPelsPerMeter));
  PutLittle32(out + 32, ColoursUsed);
  PutLittle32(out + 36, ColoursImportant);
  return bytes;
}

std::optional<DibHeader> DibHeader::Parse(const void* data, std::size_t size) {
  if (!data || size < kSize) return std::nullopt;
  const auto* in = static_cast<const std::uint8_t*>(data);
  // Longer headers are accepted and only their first 40 bytes read. The field values are not
  // checked, so a caller has to test width, height and bit count itself.
  if (Little32(in) < kSize) return std::nullopt;
  DibHeader header;
  header.Width = std::int32_t(Little32(in + 4));
  header.Height = std::int32_t(Little32(in + 8));
  header.Planes = Little16(in + 12);
  header.BitCount = Little16(in + 14);
  header.Compression = Little32(in + 16);
  header.ImageSize = Little32(in + 20);
  header.XPelsPerMeter = std::int32_t(Little32(in + 24));
  header.YPelsPerMeter = std::int32_t(Little32(in + 28));
  header.ColoursUsed = Little32(in + 32);
  header.ColoursImportant = Little32(in + 36);
  return header;
}

}  // namespace platform
