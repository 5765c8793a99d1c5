/*
 * Turns bytes into padded Base64 text and tests whether a text has that form. Both functions use
 * the same alphabet table and keep no state.
 */
#include "client/base64.h"

#include <cstdint>

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  std::string encoded;
  encoded.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    // The cast to unsigned char keeps a byte of 0x80 or more from sign-extending over the rest of
    // the group.
    std::uint32_t group = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
    if (left > 1) group |= std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    encoded += kAlphabet[(group >> 18) & 0x3F];
    encoded += kAlphabet[(group >> 12) & 0x3F];
    // The single byte 0x4D gives indexes 19 and 16, then two fills: "TQ==".
    encoded += left > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    encoded += left > 2 ? kAlphabet[group & 0x3F] : '=';
  }
  return encoded;
}

bool IsBase64Text(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  // At most two fill characters, and only at the end.
  std::size_t filled = text.size();
  while (filled > 0 && text.size() - filled < 2 && text[filled - 1] == '=') --filled;
  // A "=" left over here is outside the alphabet, so "A===" fails.
  return text.substr(0, filled).find_first_not_of(kAlphabet) == std::string_view::npos;
}
