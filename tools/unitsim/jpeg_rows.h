#pragma once
// A baseline JPEG with a restart marker at every MCU row, cut into its header and one piece per
// row. Restart markers reset the coders' predictions and are numbered by row, so pieces of the
// same row taken from pictures of one size and one set of tables can be exchanged: a picture is
// then put together from rows of several encodings by copying bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace unitsim {

struct JpegRows {
  std::vector<std::uint8_t> Header;             // start of image through the start-of-scan segment
  std::vector<std::vector<std::uint8_t>> Rows;  // each with the restart marker ahead of it, if any
};

// Nullopt unless the bytes are one scan of rows split by restart markers numbered 0-7 in turn,
// ended by the end-of-image marker.
std::optional<JpegRows> SplitJpegRows(const std::vector<std::uint8_t>& jpeg);

// The header, then row i from replacements[i - firstReplaced] where that exists and from
// picture.Rows otherwise, then the end-of-image marker.
std::vector<std::uint8_t> AssembleJpegRows(const JpegRows& picture,
                                           const std::vector<std::vector<std::uint8_t>>& replacements,
                                           std::size_t firstReplaced);

}  // namespace unitsim
