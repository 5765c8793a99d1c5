// Pictures put together from rows of several encodings: they decode, their band moves from
// picture to picture, and the rest stays as encoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <tuple>

#include "platform/media/jpeg_picture.h"
#include "tests/support/case_names.h"
#include "tests/support/process_runner.h"
#include "tests/tools/unit_stream_client.h"
#include "tools/unitsim/jpeg_rows.h"
#include "tools/unitsim/picture_source.h"

namespace unitsim {
namespace {

using unitsim_test::Bytes;

platform::Bitmap Decode(const Bytes& jpeg) {
  platform::JpegPicture picture;
  EXPECT_TRUE(picture.LoadFromBytes(jpeg.data(), jpeg.size())) << picture.LastError();
  return picture.Decoded();
}

bool SameLines(const platform::Bitmap& a, const platform::Bitmap& b, int from, int to) {
  return std::memcmp(a.ScanLine(from), b.ScanLine(from), std::size_t(to - from) * a.BytesPerLine()) == 0;
}

platform::Bitmap Noise(int width, int height, unsigned seed) {
  platform::Bitmap bitmap(width, height);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap.SetPixel(x, y, platform::MakeColor(random() % 256, random() % 256, random() % 256));
  return bitmap;
}

JpegRows Split(const Bytes& jpeg) {
  auto rows = SplitJpegRows(jpeg);
  EXPECT_TRUE(rows);
  return rows.value_or(JpegRows{});
}

TEST(UnitsimJpegRows, SplitsAtEveryRowAndReassemblesTheSameBytes) {
  const Bytes jpeg = platform::EncodeJpeg(Noise(64, 80, 1), 80, 1);
  const JpegRows rows = Split(jpeg);
  EXPECT_EQ(rows.Rows.size(), 5u);
  EXPECT_EQ(AssembleJpegRows(rows, {}, 0), jpeg);
}

TEST(UnitsimJpegRows, RowsTakenFromAnotherEncodingDecodeInTheirPlace) {
  const Bytes a = platform::EncodeJpeg(Noise(48, 64, 2), 80, 1);
  const Bytes b = platform::EncodeJpeg(Noise(48, 64, 3), 80, 1);
  const JpegRows rowsA = Split(a), rowsB = Split(b);
  const platform::Bitmap mixed = Decode(AssembleJpegRows(rowsA, {rowsB.Rows[1], rowsB.Rows[2]}, 1));
  const platform::Bitmap decodedA = Decode(a), decodedB = Decode(b);
  ASSERT_EQ(mixed.Height(), 64);
  // The first and last line of a row take some colour from the row next to it.
  for (int y = 0; y < 64; ++y) {
    if (y % 16 == 0 || y % 16 == 15) continue;
    SCOPED_TRACE(y);
    EXPECT_TRUE(SameLines(mixed, y >= 16 && y < 48 ? decodedB : decodedA, y, y + 1));
  }
}

// A picture that splits into rows, and its restart marker.
Bytes GoodRows() { return platform::EncodeJpeg(Noise(16, 48, 4), 80, 1); }

Bytes::iterator FirstRestart(Bytes& jpeg) {
  const Bytes restart = {0xFF, 0xD0};
  return std::search(jpeg.begin(), jpeg.end(), restart.begin(), restart.end());
}

struct BrokenRows {
  const char* Name;
  Bytes (*Break)(Bytes good);
};

const BrokenRows kBrokenRows[] = {
    {"cut short", [](Bytes good) { return Bytes(good.begin(), good.end() - 2); }},
    {"restart numbered out of turn",
     [](Bytes good) {
       *(FirstRestart(good) + 1) = 0xD1;
       return good;
     }},
    {"bytes after the end",
     [](Bytes good) {
       good.push_back(0);
       return good;
     }},
    {"no start of image", [](Bytes good) { return Bytes(good.begin() + 2, good.end()); }},
    {"header cut inside a segment", [](Bytes good) { return Bytes(good.begin(), good.begin() + 30); }},
};

class UnitsimBrokenRows : public ::testing::TestWithParam<BrokenRows> {};

TEST_P(UnitsimBrokenRows, AreNotOneScanOfNumberedRows) {
  Bytes good = GoodRows();
  ASSERT_NE(FirstRestart(good), good.end());
  EXPECT_FALSE(SplitJpegRows(GetParam().Break(good)));
}

INSTANTIATE_TEST_SUITE_P(Pictures, UnitsimBrokenRows, ::testing::ValuesIn(kBrokenRows),
                         test_support::NamedBy(&BrokenRows::Name));

// Mean column of the white block in a line of the band.
double BlockCentre(const platform::Bitmap& bitmap, int y) {
  double sum = 0, count = 0;
  for (int x = 0; x < bitmap.Width(); ++x)
    if (bitmap.ScanLine(y)[3 * x] > 128) sum += x, ++count;
  return count > 0 ? sum / count : -1;
}

struct SourceKind {
  const char* Name;
  DetailsKind Details;
  bool Big;
};

const SourceKind kSourceKinds[] = {
    {"binary details", DetailsKind::Binary, false},
    {"text details, big", DetailsKind::Text, true},
    {"no details, big", DetailsKind::None, true},
};

struct QualityName {
  const char* Name;
  Quality Size;
};

const QualityName kQualities[] = {{"hi", Quality::High}, {"med", Quality::Medium}, {"lo", Quality::Low}};

class UnitsimMovingPictureOf : public ::testing::TestWithParam<std::tuple<SourceKind, QualityName>> {};

TEST_P(UnitsimMovingPictureOf, EachPictureMovesTheBandAndKeepsTheRest) {
  const SourceKind& config = std::get<0>(GetParam());
  const Quality quality = std::get<1>(GetParam()).Size;
  const platform::Size size = PictureSize(quality);
  PictureSource source(2, config.Details, config.Big);
  platform::Bitmap previous;
  double previousCentre = -1;
  for (int i = 0; i <= kBandSteps; ++i) {
    SCOPED_TRACE(i);
    Bytes picture = *source.Picture(2, quality, 1072000000);
    if (config.Big) {
      EXPECT_GE(picture.size(), kBigPictureMinimum);
    }
    if (config.Details == DetailsKind::Binary) {
      // Still patched in place, as senders do for every picture.
      WriteDetailsSegment(config.Details, {7, "Gate", 1072000001}, picture.data() + kDetailsOffset);
      const auto details = unitsim_test::ReadBinaryDetails(picture);
      ASSERT_TRUE(details);
      EXPECT_EQ(details->Camera, 7);
    } else if (config.Details == DetailsKind::Text) {
      ASSERT_TRUE(unitsim_test::ReadTextDetails(picture));
    }
    const platform::Bitmap decoded = Decode(picture);
    ASSERT_EQ(decoded.Width(), size.Width);
    ASSERT_EQ(decoded.Height(), size.Height);
    const double centre = BlockCentre(decoded, size.Height - 4);
    EXPECT_GE(centre, 0);
    if (i > 0) {
      int firstChanged = 0;
      while (firstChanged < size.Height && SameLines(decoded, previous, firstChanged, firstChanged + 1))
        ++firstChanged;
      EXPECT_LT(firstChanged, size.Height);             // the band changed
      EXPECT_GE(firstChanged, size.Height * 7 / 8);     // nothing above it did
      // Left to right through a sweep, then back to the start.
      if (i < kBandSteps) {
        EXPECT_GT(centre, previousCentre);
      } else {
        EXPECT_LT(centre, previousCentre);
      }
    }
    previous = decoded;
    previousCentre = centre;
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, UnitsimMovingPictureOf,
                         ::testing::Combine(::testing::ValuesIn(kSourceKinds), ::testing::ValuesIn(kQualities)),
                         [](const ::testing::TestParamInfo<std::tuple<SourceKind, QualityName>>& info) {
                           return test_support::CaseName(std::string(std::get<0>(info.param).Name) + " " +
                                                         std::get<1>(info.param).Name);
                         });

// A new second is drawn by the source's own worker: the pictures served meanwhile show the
// second before, and within a bounded time the new one.
TEST(UnitsimPictureSource, DrawsANewSecondSoonAfterItBegins) {
  constexpr std::int64_t kSecond = 1072000000;
  const platform::Size size = PictureSize(Quality::Low);
  const int aboveBand = size.Height * 7 / 8;
  PictureSource source(1, DetailsKind::Binary, false);
  const platform::Bitmap before = Decode(*source.Picture(1, Quality::Low, kSecond));
  PictureSource fresh(1, DetailsKind::Binary, false);
  const platform::Bitmap wanted = Decode(*fresh.Picture(1, Quality::Low, kSecond + 1));
  ASSERT_FALSE(SameLines(before, wanted, 0, aboveBand));
  bool drawn = false;
  for (int i = 0; i < 60 && !drawn; ++i) {  // at most once a second, so within 3 s
    const platform::Bitmap now = Decode(*source.Picture(1, Quality::Low, kSecond + 1));
    drawn = SameLines(now, wanted, 0, aboveBand);
    if (!drawn) {
      EXPECT_TRUE(SameLines(now, before, 0, aboveBand));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  EXPECT_TRUE(drawn);
}

class UnitsimFfmpegPicture : public ::testing::TestWithParam<QualityName> {};

TEST_P(UnitsimFfmpegPicture, DecodesPutTogetherPicturesWithoutComplaint) {
  if (!test_support::ProgramAvailable("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("unitsim-rows-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  PictureSource source(1, DetailsKind::Binary, true);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(testing::Message() << "picture " << i);
    const auto picture = source.Picture(1, GetParam().Size, 1072000000);
    const fs::path file = folder / "picture.jpg";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(picture->data()), std::streamsize(picture->size()));
    const test_support::Finished decoded =
        test_support::RunProgram("ffmpeg", {"-nostdin", "-v", "error", "-xerror", "-i", file.string(), "-f", "null", "-"});
    EXPECT_EQ(decoded.ExitCode, 0);
    EXPECT_EQ(decoded.Errors, "");
  }
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Qualities, UnitsimFfmpegPicture, ::testing::ValuesIn(kQualities),
                         test_support::NamedBy(&QualityName::Name));

}  // namespace
}  // namespace unitsim
