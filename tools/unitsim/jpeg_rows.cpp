/*
 * Cuts a JPEG into rows at its restart markers and joins rows back together by copying bytes,
 * without decoding any coded data. HeaderEnd walks the segments up to the scan, SplitJpegRows then
 * searches the scan for markers, and AssembleJpegRows writes the pieces in order with a new
 * end-of-image marker.
 */
#include "tools/unitsim/jpeg_rows.h"

namespace unitsim {
namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kFirstRestart = 0xD0;

bool IsRestart(std::uint8_t code) { return code >= kFirstRestart && code <= kFirstRestart + 7; }

// Offset just past the start-of-scan segment, or 0 when the segments before it do not hold.
std::size_t HeaderEnd(const std::vector<std::uint8_t>& jpeg) {
  if (jpeg.size() < 4 || jpeg[0] != kMarker || jpeg[1] != kStartOfImage) return 0;
  std::size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == kMarker) {
    const std::uint8_t code = jpeg[at + 1];
    // These markers carry no length field, so the step below would misread what follows them.
    if (code == kStartOfImage || code == kEndOfImage || IsRestart(code)) return 0;
    // The length counts its own two bytes but not the marker: 00 11 is 17, so the segment ends at
    // + 19.
    const std::size_t end = at + 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
    if (end > jpeg.size()) return 0;
    if (code == kStartOfScan) return end;
    at = end;
  }
  return 0;
}

}  // namespace

std::optional<JpegRows> SplitJpegRows(const std::vector<std::uint8_t>& jpeg) {
  const std::size_t headerEnd = HeaderEnd(jpeg);
  if (headerEnd == 0) return std::nullopt;
  JpegRows rows;
  rows.Header.assign(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(headerEnd));
  std::size_t rowStart = headerEnd;
  for (std::size_t at = headerEnd; at + 1 < jpeg.size(); ++at) {
    if (jpeg[at] != kMarker || jpeg[at + 1] == 0x00) continue;  // coded data or a stuffed FF
    const std::uint8_t code = jpeg[at + 1];
    // The rows stored so far give the expected number: the first marker must be D0, the eighth D7,
    // and the ninth D0 again.
    const bool restart = code == kFirstRestart + (rows.Rows.size() % 8);
    if (!restart && code != kEndOfImage) return std::nullopt;
    rows.Rows.emplace_back(jpeg.begin() + std::ptrdiff_t(rowStart), jpeg.begin() + std::ptrdiff_t(at));
    // The end marker must be the last two bytes; anything after it makes the split fail.
    if (!restart) return at + 2 == jpeg.size() ? std::optional(std::move(rows)) : std::nullopt;
    // The next row starts at its restart marker, while the extra increment moves the search past
    // the marker's second byte.
    rowStart = at++;
  }
  return std::nullopt;
}

std::vector<std::uint8_t> AssembleJpegRows(const JpegRows& picture,
                                           const std::vector<std::vector<std::uint8_t>>& replacements,
                                           std::size_t firstReplaced) {
  const auto row = [&](std::size_t i) -> const std::vector<std::uint8_t>& {
    // The first comparison must come first, because i - firstReplaced is unsigned and would wrap
    // for earlier rows. Replacements beyond the picture's last row are not used.
    const bool replaced = i >= firstReplaced && i - firstReplaced < replacements.size();
    return replaced ? replacements[i - firstReplaced] : picture.Rows[i];
  };
  // The 2 is for the end-of-image marker, which the stored rows do not include.
  std::size_t size = picture.Header.size() + 2;
  for (std::size_t i = 0; i < picture.Rows.size(); ++i) size += row(i).size();
  std::vector<std::uint8_t> bytes;
  bytes.reserve(size);
  bytes.insert(bytes.end(), picture.Header.begin(), picture.Header.end());
  for (std::size_t i = 0; i < picture.Rows.size(); ++i) bytes.insert(bytes.end(), row(i).begin(), row(i).end());
  bytes.insert(bytes.end(), {kMarker, kEndOfImage});
  return bytes;
}

}  // namespace unitsim
