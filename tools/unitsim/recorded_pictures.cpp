/*
 * Cuts a recording into its JPEG pictures by searching for start and end markers, which passes
 * over whatever lies between pictures, and gives each one a zeroed placeholder for its details
 * segment.
 */
#include "tools/unitsim/recorded_pictures.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/error.h"

namespace unitsim {

RecordedPictures LoadRecordedPictures(const std::string& path, DetailsKind details) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw platform::Error("Cannot open recording " + path);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  constexpr std::uint8_t kStart[] = {0xFF, 0xD8}, kEnd[] = {0xFF, 0xD9};
  RecordedPictures pictures;
  for (auto at = bytes.begin();;) {
    const auto start = std::search(at, bytes.end(), std::begin(kStart), std::end(kStart));
    // Inside a picture FF D9 is its end: coded data stuffs every FF it holds.
    const auto end = std::search(start, bytes.end(), std::begin(kEnd), std::end(kEnd));
    // Also reached when no start is left, since the second search then begins at the end. A
    // picture cut off by the end of the file is dropped.
    if (end == bytes.end()) break;
    auto picture = std::make_shared<EncodedPicture>(start, end + 2);
    picture->insert(picture->begin() + std::ptrdiff_t(kDetailsOffset), DetailsSegmentSize(details), 0);
    pictures.push_back(std::move(picture));
    at = end + 2;
  }
  if (pictures.empty()) throw platform::Error("No JPEG picture in recording " + path);
  return pictures;
}

}  // namespace unitsim
