#pragma once
// Byte sequences for the stream tests: JPEG-like pictures with the segments the cutter must
// step over, and small helpers to join and search them.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace stream_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// FF code, big-endian length counting itself, payload.
inline Bytes Segment(std::uint8_t code, const Bytes& payload) {
  const std::size_t length = payload.size() + 2;
  return Cat({{0xFF, code, std::uint8_t(length >> 8), std::uint8_t(length & 0xFF)}, payload});
}

// Entropy-coded data: pseudo-random bytes with every FF stuffed as FF 00, and one restart
// marker in the middle, as a baseline encoder writes them.
inline Bytes EntropyData(std::size_t count, std::uint32_t seed) {
  Bytes data;
  std::uint32_t state = seed * 2654435761u + 1;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    const auto byte = std::uint8_t(state >> 24);
    data.push_back(byte);
    if (byte == 0xFF) data.push_back(0x00);
    if (i == count / 2) data.insert(data.end(), {0xFF, 0xD3});
  }
  return data;
}

// A picture from FF D8 to FF D9: APP0, a comment (which may hold marker bytes), quantisation
// table, frame, Huffman table, scan header and entropy data.
inline Bytes Picture(const Bytes& comment, std::size_t entropyBytes = 120, std::uint32_t seed = 1) {
  return Cat({{0xFF, 0xD8},
              Segment(0xE0, Text(std::string_view("JFIF\0\1\1\0\0\1\0\1\0\0", 14))),
              Segment(0xFE, comment),
              Segment(0xDB, Bytes(65, 0x10)),
              Segment(0xC0, {8, 0, 16, 0, 16, 1, 1, 0x11, 0}),
              Segment(0xC4, Bytes(29, 0x01)),
              Segment(0xDA, {1, 1, 0, 0, 63, 0}),
              EntropyData(entropyBytes, seed),
              {0xFF, 0xD9}});
}

inline std::size_t Find(const Bytes& haystack, const Bytes& needle, std::size_t from = 0) {
  const auto at = std::search(haystack.begin() + from, haystack.end(), needle.begin(), needle.end());
  return std::size_t(at - haystack.begin());
}

}  // namespace stream_test
