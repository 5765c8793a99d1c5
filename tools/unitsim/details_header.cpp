/*
 * Fills a caller's buffer with one of two fixed-size JPEG segments that describe a picture. Both
 * layouts share the marker and length writer and the name limit, and differ in how the rest is
 * filled: the binary record puts fields at fixed offsets over zeros, the text form pads with a
 * filler line. The caller must provide as many bytes as DetailsSegmentSize reports for the same
 * kind.
 */
#include "tools/unitsim/details_header.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace unitsim {
namespace {

constexpr std::size_t kTextSegmentSize = 256;
constexpr std::size_t kBinarySegmentSize = 128;
// Binary record offsets from the marker's first byte.
constexpr std::size_t kTimeOffset = 24;
constexpr std::size_t kZoneOffset = 30;
constexpr std::size_t kCameraOffset = 32;
constexpr std::size_t kNameOffset = 62;

void WriteMarkerAndLength(std::uint8_t code, std::size_t segmentSize, std::uint8_t* out) {
  const std::size_t length = segmentSize - 2;  // counts the length bytes, not the marker
  out[0] = 0xFF;
  out[1] = code;
  // High byte first: the 256-byte text segment has length 254, written as 00 FE.
  out[2] = std::uint8_t(length >> 8);
  out[3] = std::uint8_t(length & 0xFF);
}

std::string CutName(const std::string& name) { return name.substr(0, kMaxCameraNameLength); }

void WriteBinary(const PictureDetails& details, std::uint8_t* out) {
  // Zeroing first also ends the name: at most 60 bytes from offset 62 reach offset 122, which
  // leaves zeros behind it.
  std::memset(out, 0, kBinarySegmentSize);
  WriteMarkerAndLength(0xE0, kBinarySegmentSize, out);
  std::memcpy(out + 4, "Quillon", 8);  // with its NUL
  const auto seconds = std::uint32_t(std::int32_t(details.Seconds));
  // The shifts are 24, 16, 8 and 0, so the most significant byte comes first.
  for (int i = 0; i < 4; ++i) out[kTimeOffset + i] = std::uint8_t(seconds >> (24 - 8 * i));
  out[kZoneOffset] = 0;  // zone 0 hours, no daylight saving
  out[kCameraOffset] = std::uint8_t(details.Camera);
  const std::string name = CutName(details.Name);
  std::memcpy(out + kNameOffset, name.data(), name.size());
}

void WriteText(const PictureDetails& details, std::uint8_t* out) {
  using namespace std::chrono;
  const sys_seconds moment{seconds(details.Seconds)};
  // Rounding down rather than toward zero keeps the time of day non-negative for moments before
  // 1970 too.
  const auto day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss time{moment - day};
  char dateText[16], timeText[16];
  std::snprintf(dateText, sizeof dateText, "%02u/%02u/%04d", unsigned(date.day()),
                unsigned(date.month()), int(date.year()));
  std::snprintf(timeText, sizeof timeText, "%02d:%02d:%02d", int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  std::string text = "Version: 1.0\r\nSite-Id: unitsim\r\nNumber: " +
                     std::to_string(details.Camera) + "\r\nName: " + CutName(details.Name) +
                     "\r\nActive-alarms: 0\r\nDate: " + dateText + "\r\nTime: " + timeText +
                     "\r\nLocale: en_GB\r\nUTCoffset: 0\r\n";
  // A last line of an unknown key fills the fixed size; readers skip unknown keys.
  const std::size_t space = kTextSegmentSize - 4;
  const std::string fillerKey = "Filler: ";
  // The dots take what is left after the key and the final CR LF. With a one-digit camera, a
  // 60-byte name and a four-digit year the text is 192 bytes, so 252 - 192 - 8 - 2 gives 50 dots.
  // The subtraction is unsigned, so lines added above must leave room for the key and line end.
  text += fillerKey + std::string(space - text.size() - fillerKey.size() - 2, '.') + "\r\n";
  WriteMarkerAndLength(0xFE, kTextSegmentSize, out);
  std::memcpy(out + 4, text.data(), text.size());
}

}  // namespace

std::size_t DetailsSegmentSize(DetailsKind kind) {
  switch (kind) {
    case DetailsKind::Text: return kTextSegmentSize;
    case DetailsKind::Binary: return kBinarySegmentSize;
    case DetailsKind::None: break;
  }
  return 0;
}

void WriteDetailsSegment(DetailsKind kind, const PictureDetails& details, std::uint8_t* out) {
  if (kind == DetailsKind::Text) WriteText(details, out);
  if (kind == DetailsKind::Binary) WriteBinary(details, out);
}

}  // namespace unitsim
