#include "tools/unitsim/picture_source.h"

#include <algorithm>
#include <cstdio>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/jpeg_picture.h"
#include "tools/unitsim/segment_font.h"

namespace unitsim {
namespace {

constexpr int kJpegQuality = 80;
constexpr std::size_t kMaxSegmentData = 65533;

platform::Color CameraColour(int camera) {
  // Dark, distinct backgrounds so that white digits stay readable.
  static constexpr platform::Color kColours[] = {
      platform::MakeColor(0x80, 0x20, 0x20), platform::MakeColor(0x20, 0x60, 0x20),
      platform::MakeColor(0x20, 0x30, 0x80), platform::MakeColor(0x70, 0x50, 0x10),
      platform::MakeColor(0x60, 0x20, 0x70), platform::MakeColor(0x10, 0x60, 0x60),
      platform::MakeColor(0x50, 0x50, 0x50), platform::MakeColor(0x80, 0x40, 0x60)};
  return kColours[(camera - 1) % 8];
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

  // A block that walks along the bottom edge once a minute: the picture visibly moves.
  const int block = std::max(4, height / 24);
  const int travel = width - block;
  canvas.FillRect({int(travel * (((seconds % 60) + 60) % 60) / 59), height - block, block, block},
                  platform::MakeColor(0xFF, 0xE0, 0x40));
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

PictureSource::PictureSource(int cameras, DetailsKind details, bool big)
    : details_(details), big_(big), entries_(std::size_t(std::max(cameras, 1)) * 3) {}

EncodedPicture PictureSource::Encode(int camera, Quality quality, std::int64_t seconds) const {
  const platform::Size size = PictureSize(quality);
  platform::Bitmap bitmap(size.Width, size.Height);
  DrawPicture(bitmap, camera, seconds);
  EncodedPicture picture = platform::EncodeJpeg(bitmap, kJpegQuality);
  if (big_) AppendFiller(picture, kBigPictureMinimum);
  // The placeholder goes first, so the details header always lies at the same offset.
  const std::size_t segment = DetailsSegmentSize(details_);
  picture.insert(picture.begin() + std::ptrdiff_t(kDetailsOffset), segment, 0);
  WriteDetailsSegment(details_, PictureDetails{camera, "", seconds},
                      picture.data() + kDetailsOffset);
  return picture;
}

std::shared_ptr<const EncodedPicture> PictureSource::Picture(int camera, Quality quality,
                                                             std::int64_t seconds) {
  Entry& entry = entries_[std::size_t(camera - 1) * 3 + std::size_t(quality)];
  std::lock_guard lock(entry.Mutex);
  const auto now = std::chrono::steady_clock::now();
  const bool stale = entry.Encoded && entry.ShownSeconds != seconds &&
                     now - entry.EncodedAt >= std::chrono::seconds(1);
  if (!entry.Encoded || stale) {
    entry.Encoded = std::make_shared<const EncodedPicture>(Encode(camera, quality, seconds));
    entry.ShownSeconds = seconds;
    entry.EncodedAt = now;
  }
  return entry.Encoded;
}

}  // namespace unitsim
