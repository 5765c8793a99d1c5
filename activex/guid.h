#pragma once
// A GUID in COM's layout, written as its text form "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace automation {

struct Guid {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::array<std::uint8_t, 8> Data4{};

  friend constexpr bool operator==(const Guid&, const Guid&) = default;

  // Upper-case text form without braces.
  std::string ToString() const;
  // The registry form: the text form in braces.
  std::string RegistryForm() const { return "{" + ToString() + "}"; }
  // Accepts the text form, with or without braces, in either case.
  static std::optional<Guid> Parse(std::string_view text);
};

namespace detail {
constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
constexpr std::uint32_t HexField(std::string_view text, std::size_t at, std::size_t digits) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int digit = HexDigit(text[at + i]);
    if (digit < 0) throw "not a hexadecimal digit";  // fails compilation of a bad literal
    value = value * 16 + std::uint32_t(digit);
  }
  return value;
}
}  // namespace detail

// A GUID from its text form at compile time: MakeGuid("BAB79F0C-F072-4E65-B585-18241CF4F795").
constexpr Guid MakeGuid(std::string_view text) {
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
    throw "not a GUID";
  Guid guid;
  guid.Data1 = detail::HexField(text, 0, 8);
  guid.Data2 = std::uint16_t(detail::HexField(text, 9, 4));
  guid.Data3 = std::uint16_t(detail::HexField(text, 14, 4));
  guid.Data4[0] = std::uint8_t(detail::HexField(text, 19, 2));
  guid.Data4[1] = std::uint8_t(detail::HexField(text, 21, 2));
  for (std::size_t i = 0; i < 6; ++i) guid.Data4[2 + i] = std::uint8_t(detail::HexField(text, 24 + 2 * i, 2));
  return guid;
}

}  // namespace automation
