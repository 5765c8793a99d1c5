#pragma once
// Little-endian integers in byte buffers, as file formats of the platform (RIFF, bitmaps)
// store them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

inline void PutLittle16(std::uint8_t* out, std::uint16_t value) {
  out[0] = std::uint8_t(value);
  out[1] = std::uint8_t(value >> 8);
}
inline void PutLittle32(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = std::uint8_t(value >> (8 * i));
}
inline void PutLittle64(std::uint8_t* out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out[i] = std::uint8_t(value >> (8 * i));
}
inline std::uint16_t Little16(const std::uint8_t* in) { return std::uint16_t(in[0] | in[1] << 8); }
inline std::uint32_t Little32(const std::uint8_t* in) {
  return std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16 | std::uint32_t(in[3]) << 24;
}
inline std::uint64_t Little64(const std::uint8_t* in) {
  return std::uint64_t(Little32(in)) | std::uint64_t(Little32(in + 4)) << 32;
}

// Appends little-endian fields to a byte vector.
class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  void U16(std::uint16_t value) { Put(value, 2); }
  void U32(std::uint32_t value) { Put(value, 4); }
  void U64(std::uint64_t value) { Put(value, 8); }
  void Bytes(const void* data, std::size_t size) {
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), first, first + size);
  }
  void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  std::size_t Size() const { return bytes_.size(); }
  // Writes a 32-bit value over bytes already appended.
  void PatchU32(std::size_t offset, std::uint32_t value) { PutLittle32(bytes_.data() + offset, value); }

 private:
  void Put(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes_.push_back(std::uint8_t(value >> (8 * i)));
  }
  std::vector<std::uint8_t>& bytes_;
};

}  // namespace platform
