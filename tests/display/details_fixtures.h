#pragma once
// Pictures carrying details headers, built byte by byte: a start-of-image marker, optional
// filler, the header segment, an end-of-image marker.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline void AppendText(Bytes& bytes, std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

// Comment segment: FF FE, length (big-endian, counting itself and the text), text.
inline Bytes TextHeaderPicture(std::string_view text, std::size_t filler = 0, int segmentLength = -1) {
  Bytes bytes{0xFF, 0xD8};
  bytes.insert(bytes.end(), filler, 0x00);
  const int length = segmentLength >= 0 ? segmentLength : int(text.size() + 2);
  bytes.insert(bytes.end(), {0xFF, 0xFE, std::uint8_t(length >> 8), std::uint8_t(length)});
  AppendText(bytes, text);
  bytes.insert(bytes.end(), {0xFF, 0xD9});
  return bytes;
}

struct BinaryRecord {
  std::int32_t Seconds = 1072915200;  // 2004-01-01 00:00:00
  std::uint8_t Zone = 0;
  std::uint8_t Camera = 7;
  std::string_view Name = "Gate";
  bool NameTerminated = true;
  std::string_view Identifier{"Quillon\0", 8};
};

// APP0 segment, offsets from its first marker byte.
inline Bytes BinaryHeaderPicture(const BinaryRecord& record, std::size_t filler = 0) {
  Bytes bytes{0xFF, 0xD8};
  bytes.insert(bytes.end(), filler, 0x00);
  const std::size_t start = bytes.size();
  bytes.insert(bytes.end(), {0xFF, 0xE0, 0x00, 0x10});  // 0 marker, 2 length (not read)
  AppendText(bytes, record.Identifier);                   // 4 identifier
  bytes.resize(start + 24, 0x00);                         // 12 not read
  const auto seconds = std::uint32_t(record.Seconds);     // 24 seconds, big-endian
  bytes.insert(bytes.end(), {std::uint8_t(seconds >> 24), std::uint8_t(seconds >> 16),
                             std::uint8_t(seconds >> 8), std::uint8_t(seconds)});
  bytes.insert(bytes.end(), {0x00, 0x00, record.Zone, 0x00, record.Camera});  // 28, 30 zone, 31, 32 camera
  bytes.resize(start + 62, 0x00);                                            // 33 not read
  AppendText(bytes, record.Name);                                            // 62 name
  if (record.NameTerminated) bytes.push_back(0x00);
  return bytes;
}
