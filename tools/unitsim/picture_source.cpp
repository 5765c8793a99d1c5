#include "tools/unitsim/picture_source.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/error.h"
#include "platform/gui/canvas.h"
#include "platform/media/bitmap.h"
#include "platform/media/jpeg_picture.h"
#include "tools/unitsim/segment_font.h"

namespace unitsim {

platform::Color CameraColour(int camera) {
  // Dark, distinct backgrounds so that white digits stay readable.
  static constexpr platform::Color kColours[] = {
      platform::MakeColor(0x80, 0x20, 0x20), platform::MakeColor(0x20, 0x60, 0x20),
      platform::MakeColor(0x20, 0x30, 0x80), platform::MakeColor(0x70, 0x50, 0x10),
      platform::MakeColor(0x60, 0x20, 0x70), platform::MakeColor(0x10, 0x60, 0x60),
      platform::MakeColor(0x50, 0x50, 0x50), platform::MakeColor(0x80, 0x40, 0x60)};
  return kColours[(camera - 1) % 8];
}

namespace {

constexpr int kJpegQuality = 80;
constexpr std::size_t kMaxSegmentData = 65533;
// Rows of MCUs: the encoder subsamples colour by two both ways, so an MCU is 16 pixels high.
constexpr int kMcuHeight = 16;

// The moving band at the bottom: two MCU rows of the high picture, one of the others. A
// camera's own rows there are never sent, they are replaced by the band's.
int BandMcuRows(platform::Size size) { return std::max(1, size.Height / 288); }

EncodedPicture EncodeWithRowRestarts(const platform::Bitmap& bitmap) {
  return platform::EncodeJpeg(bitmap, kJpegQuality, 1);
}

JpegRows SplitRows(const EncodedPicture& jpeg, platform::Size size) {
  std::optional<JpegRows> rows = SplitJpegRows(jpeg);
  if (!rows || rows->Rows.size() != std::size_t(size.Height / kMcuHeight))
    throw platform::Error("Encoded picture does not have a restart marker at every row");
  return std::move(*rows);
}

void DrawPicture(platform::Bitmap& bitmap, int camera, std::int64_t seconds) {
  using namespace std::chrono;
  platform::Canvas canvas(bitmap);
  const int width = bitmap.Width(), height = bitmap.Height();
  canvas.FillRect({0, 0, width, height}, CameraColour(camera));

  const int margin = height / 16;
  const int numberHeight = height * 3 / 8;
  DrawSegmentText(canvas, margin, margin, numberHeight, std::to_string(camera), platform::kWhite);

  const sys_seconds moment{std::chrono::seconds(seconds)};
  const auto day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss time{moment - day};
  char timeText[16], dateText[16];
  std::snprintf(timeText, sizeof timeText, "%02d:%02d:%02d", int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  std::snprintf(dateText, sizeof dateText, "%02u/%02u/%04d", unsigned(date.day()),
                unsigned(date.month()), int(date.year()));
  // The time line fills most of the width whatever the picture size.
  const int timeHeight = std::min(height / 5, (width - 2 * margin) * 10 / 56);  // 8 characters
  const int timeTop = margin * 2 + numberHeight;
  DrawSegmentText(canvas, margin, timeTop, timeHeight, timeText, platform::kWhite);
  DrawSegmentText(canvas, margin, timeTop + timeHeight + margin, timeHeight / 2, dateText,
                  platform::kWhite);
}

// A white block on black, stepping across the band: grey only, so that the colour planes of
// the band are the same at every step and the decoder's colour smoothing into the row above
// the band does not change from picture to picture.
void DrawBand(platform::Bitmap& bitmap, int step) {
  platform::Canvas canvas(bitmap);
  const int width = bitmap.Width(), height = bitmap.Height();
  const int bandHeight = BandMcuRows({width, height}) * kMcuHeight;
  const int block = bandHeight * 2;
  canvas.FillRect({0, height - bandHeight, width, bandHeight}, platform::kBlack);
  canvas.FillRect({(width - block) * step / (kBandSteps - 1), height - bandHeight, block, bandHeight},
                  platform::kWhite);
}

void AppendFiller(EncodedPicture& picture, std::size_t minimum) {
  // Comment segments inserted behind the details segment; every reader skips them.
  std::vector<std::uint8_t> filler;
  while (picture.size() + filler.size() < minimum) {
    const std::size_t data = std::min(kMaxSegmentData, minimum - picture.size() - filler.size());
    const std::size_t length = data + 2;
    filler.insert(filler.end(), {0xFF, 0xFE, std::uint8_t(length >> 8), std::uint8_t(length)});
    for (std::size_t i = 0; i < data; ++i) filler.push_back(std::uint8_t('a' + i % 26));
  }
  picture.insert(picture.begin() + std::ptrdiff_t(kDetailsOffset), filler.begin(), filler.end());
}

}  // namespace

platform::Size PictureSize(Quality quality) {
  switch (quality) {
    case Quality::Medium: return {704, 288};
    case Quality::Low: return {352, 288};
    case Quality::High: break;
  }
  return {704, 576};
}

PictureSource::PictureSource(int cameras, DetailsKind details, bool big,
                             std::vector<std::shared_ptr<const EncodedPicture>> recorded)
    : details_(details),
      big_(big),
      entries_(std::size_t(std::max(cameras, 1)) * 3),
      recorded_(std::move(recorded)) {}

JpegRows PictureSource::Encode(int camera, Quality quality, std::int64_t seconds) const {
  const platform::Size size = PictureSize(quality);
  platform::Bitmap bitmap(size.Width, size.Height);
  DrawPicture(bitmap, camera, seconds);
  JpegRows picture = SplitRows(EncodeWithRowRestarts(bitmap), size);
  if (big_) {
    // Counted without the band's rows, which change from picture to picture.
    std::size_t rest = 2;
    for (std::size_t i = 0; i + std::size_t(BandMcuRows(size)) < picture.Rows.size(); ++i)
      rest += picture.Rows[i].size();
    if (rest < kBigPictureMinimum) AppendFiller(picture.Header, kBigPictureMinimum - rest);
  }
  // The placeholder goes first, so the details header always lies at the same offset.
  const std::size_t segment = DetailsSegmentSize(details_);
  picture.Header.insert(picture.Header.begin() + std::ptrdiff_t(kDetailsOffset), segment, 0);
  WriteDetailsSegment(details_, PictureDetails{camera, "", seconds},
                      picture.Header.data() + kDetailsOffset);
  return picture;
}

const PictureSource::Band& PictureSource::BandOf(Quality quality) {
  Band& band = bands_[std::size_t(quality)];
  std::call_once(band.Encoded, [&] {
    const platform::Size size = PictureSize(quality);
    const std::size_t rows = std::size_t(BandMcuRows(size));
    for (int step = 0; step < kBandSteps; ++step) {
      platform::Bitmap bitmap(size.Width, size.Height);
      DrawBand(bitmap, step);
      JpegRows encoded = SplitRows(EncodeWithRowRestarts(bitmap), size);
      band.Steps[std::size_t(step)].assign(std::make_move_iterator(encoded.Rows.end() - std::ptrdiff_t(rows)),
                                           std::make_move_iterator(encoded.Rows.end()));
    }
  });
  return band;
}

void PictureSource::Renew(Entry& entry, int camera, Quality quality, std::int64_t seconds) {
  std::shared_ptr<const JpegRows> renewed;
  try {
    renewed = std::make_shared<const JpegRows>(Encode(camera, quality, seconds));
  } catch (const std::exception&) {
    return;  // the previous picture stays; the next second asks again
  }
  std::lock_guard lock(entry.Mutex);
  entry.Encoded = std::move(renewed);
  entry.ShownSeconds = seconds;
}

std::shared_ptr<const EncodedPicture> PictureSource::Picture(int camera, Quality quality,
                                                             std::int64_t seconds) {
  Entry& entry = entries_[std::size_t(camera - 1) * 3 + std::size_t(quality)];
  std::shared_ptr<const JpegRows> encoded;
  int step = 0;
  {
    std::lock_guard lock(entry.Mutex);
    if (!recorded_.empty()) {
      const std::size_t next = std::size_t(entry.NextStep) % recorded_.size();
      entry.NextStep = int((next + 1) % recorded_.size());
      return recorded_[next];
    }
    const auto now = std::chrono::steady_clock::now();
    if (!entry.Encoded) {
      // Nothing to show yet: the first picture is encoded by its first caller.
      entry.Encoded = std::make_shared<const JpegRows>(Encode(camera, quality, seconds));
      entry.ShownSeconds = seconds;
      entry.EncodedAt = now;
    } else if (entry.ShownSeconds != seconds && now - entry.EncodedAt >= std::chrono::seconds(1)) {
      entry.EncodedAt = now;
      renewals_.Add([this, &entry, camera, quality, seconds] { Renew(entry, camera, quality, seconds); });
    }
    encoded = entry.Encoded;
    step = entry.NextStep;
    entry.NextStep = (entry.NextStep + 1) % kBandSteps;
  }
  const BandRows& band = BandOf(quality).Steps[std::size_t(step)];
  return std::make_shared<const EncodedPicture>(
      AssembleJpegRows(*encoded, band, encoded->Rows.size() - band.size()));
}

}  // namespace unitsim
