#pragma once
// Pictures taken from a recording (a multipart stream as a unit or ffmpeg's mpjpeg writes it, or
// bare JPEG pictures one after the other) to serve instead of drawn ones: each is cut from its
// start marker to its end marker and gets the details placeholder after its start marker, so
// the server writes the details header into it like into its own pictures.
#include <memory>
#include <string>
#include <vector>

#include "tools/unitsim/details_header.h"
#include "tools/unitsim/picture_source.h"

namespace unitsim {

using RecordedPictures = std::vector<std::shared_ptr<const EncodedPicture>>;

// Throws platform::Error when the file cannot be read or holds no picture.
RecordedPictures LoadRecordedPictures(const std::string& path, DetailsKind details);

}  // namespace unitsim
