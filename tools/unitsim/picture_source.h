#pragma once
// The unit's pictures: one baseline JPEG per camera and quality, showing the camera number and
// the time, encoded with a placeholder details segment right after its start marker. Senders
// copy it and overwrite that segment per picture, so serving costs no encoding; a picture is
// re-encoded for a new shown second at most once a second per camera and quality, by a worker
// of its own while the senders go on serving the previous second's picture.
// A block steps along a band at the bottom from picture to picture: the band's rows are
// encoded once per step and quality, and each picture is put together from the camera's rows
// and the band rows of the next step by copying bytes.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/geometry.h"
#include "tools/unitsim/background_jobs.h"
#include "tools/unitsim/details_header.h"
#include "tools/unitsim/jpeg_rows.h"
#include "tools/unitsim/unit_request.h"

namespace unitsim {

// Bytes of the picture; its details segment starts at kDetailsOffset.
using EncodedPicture = std::vector<std::uint8_t>;
inline constexpr std::size_t kDetailsOffset = 2;
// "Big" pictures are padded past the stream client's 102,400-byte read buffer.
inline constexpr std::size_t kBigPictureMinimum = 110000;
// One sweep of the band's block a second at 25 pictures a second.
inline constexpr int kBandSteps = 25;

// The background of a camera's pictures: dark, distinct colours that white digits stand out on.
platform::Color CameraColour(int camera);

// hi 704 x 576, med 704 x 288, lo 352 x 288.
platform::Size PictureSize(Quality quality);

class PictureSource {
 public:
  // With recorded pictures, those are served in turn (each camera and quality from the first
  // on) instead of drawn ones.
  PictureSource(int cameras, DetailsKind details, bool big,
                std::vector<std::shared_ptr<const EncodedPicture>> recorded = {});
  PictureSource(const PictureSource&) = delete;
  PictureSource& operator=(const PictureSource&) = delete;

  // Each call for a camera and quality shows the band's next step.
  std::shared_ptr<const EncodedPicture> Picture(int camera, Quality quality, std::int64_t seconds);

 private:
  struct Entry {
    std::mutex Mutex;
    std::shared_ptr<const JpegRows> Encoded;  // its header holds the details placeholder
    std::int64_t ShownSeconds = 0;
    std::chrono::steady_clock::time_point EncodedAt;  // or when its renewal was asked for
    int NextStep = 0;
  };
  using BandRows = std::vector<std::vector<std::uint8_t>>;
  struct Band {
    std::once_flag Encoded;
    std::array<BandRows, kBandSteps> Steps;
  };
  JpegRows Encode(int camera, Quality quality, std::int64_t seconds) const;
  void Renew(Entry& entry, int camera, Quality quality, std::int64_t seconds);
  const Band& BandOf(Quality quality);

  DetailsKind details_;
  bool big_;
  std::vector<Entry> entries_;  // camera-major, three qualities each
  std::vector<std::shared_ptr<const EncodedPicture>> recorded_;
  std::array<Band, 3> bands_;   // by quality, the same for every camera
  BackgroundJobs renewals_;     // last: ends before what its jobs use
};

}  // namespace unitsim
