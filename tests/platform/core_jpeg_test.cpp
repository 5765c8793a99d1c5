/*
 * Sends synthetic bitmaps through the JPEG encoder and back, and offers damaged data to a picture
 * that already holds an image. A generated pattern supplies the input and a byte-wise comparison
 * measures the loss. A scan for the frame header confirms the baseline format and finds the place
 * where a good picture's stored dimensions can be patched. The tests expect a refused load to
 * report an error and leave the earlier image in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/error.h"
#include "platform/jpeg_picture.h"
#include "tests/support/case_names.h"

namespace {

using platform::Bitmap;
using platform::JpegPicture;

// Smooth gradients with a sharp block: survives JPEG coding closely but not trivially.
Bitmap Pattern(int width, int height) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Integer division decides whether there is a block at all: at 64 x 48 it covers x 16 to 31
      // and y 12 to 23, but at 1 x 1 both bounds are 0, so the single pixel takes the gradient
      // colour.
      const bool block = x >= width / 4 && x < width / 2 && y >= height / 4 && y < height / 2;
      bitmap.SetPixel(x, y, block ? platform::kWhite
                                  : platform::MakeColor(x * 255 / width, y * 255 / height, 128));
    }
  return bitmap;
}

int MaxDifference(const Bitmap& a, const Bitmap& b) {
  int worst = 0;
  // The extent comes from a alone, yet b is read at the same offsets, so callers assert equal
  // width and height first.
  for (std::size_t i = 0; i < std::size_t(a.BytesPerLine()) * a.Height(); ++i)
    worst = std::max(worst, std::abs(int(a.Pixels()[i]) - int(b.Pixels()[i])));
  return worst;
}

// Offset of the baseline frame header (SOF0) in an encoded picture.
std::size_t FrameHeaderAt(const std::vector<std::uint8_t>& bytes) {
  // Writing the bound as i + 1 < size keeps the two-byte read inside the data and avoids the wrap
  // that size - 1 would give for empty input.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) return i;
  return std::string::npos;
}

struct PictureSize {
  const char* Name;
  int Width, Height;
};

// JPEG codes blocks of 8 x 8 samples. 64 x 48 fills them exactly, while 1 x 1 and 17 x 5 leave
// partial blocks that must be padded and cropped again.
const PictureSize kPictureSizes[] = {{"camera picture", 64, 48}, {"single pixel", 1, 1}, {"odd sizes", 17, 5}};

class JpegRoundTripTest : public ::testing::TestWithParam<PictureSize> {};

TEST_P(JpegRoundTripTest, EncodesBaselineJfifAndDecodesBackClosely) {
  const Bitmap original = Pattern(GetParam().Width, GetParam().Height);
  const std::vector<std::uint8_t> bytes = platform::EncodeJpeg(original, JpegPicture::kDefaultQuality);
  // An assertion rather than an expectation, because the checks below read up to byte 10.
  ASSERT_GT(bytes.size(), 20u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  // The start marker, the APP0 marker and its length take two bytes each, so the identifier starts
  // at offset 6. The explicit length 5 keeps the terminating zero in the expected string.
  EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 11), std::string("JFIF\0", 5));
  EXPECT_NE(FrameHeaderAt(bytes), std::string::npos) << "not baseline";

  platform::MemoryStream stream;
  stream.Append(bytes.data(), bytes.size());
  JpegPicture picture;
  ASSERT_TRUE(picture.LoadFromStream(stream)) << picture.LastError();
  EXPECT_TRUE(picture.LastError().empty());
  ASSERT_EQ(picture.Width(), GetParam().Width);
  ASSERT_EQ(picture.Height(), GetParam().Height);
  // The coding is lossy, so the worst single byte may be off by up to 40 of 255.
  EXPECT_LE(MaxDifference(original, picture.Decoded()), 40);
}

INSTANTIATE_TEST_SUITE_P(Sizes, JpegRoundTripTest, ::testing::ValuesIn(kPictureSizes),
                         test_support::NamedBy(&PictureSize::Name));

TEST(JpegPictureTest, QualityDecidesTheSize) {
  JpegPicture picture;
  picture.Assign(Pattern(64, 48));
  EXPECT_EQ(picture.CompressionQuality(), 90);
  const std::size_t fine = picture.Encode().size();
  picture.SetCompressionQuality(10);
  EXPECT_LT(picture.Encode().size(), fine);
}

using JpegBytes = std::vector<std::uint8_t>;

// SOF0: FF C0, length (2), precision (1), height (2), width (2).
JpegBytes WithSize(JpegBytes good, std::uint8_t heightHigh, std::uint8_t heightLow, std::uint8_t widthHigh,
                   std::uint8_t widthLow) {
  const std::size_t frame = FrameHeaderAt(good);
  // Counted from the marker, the length sits at offsets 2 and 3 and the precision at 4, so height
  // starts at 5 and width at 7, high byte first: 0x23, 0x28 is 0x2328 = 9000.
  good[frame + 5] = heightHigh, good[frame + 6] = heightLow;
  good[frame + 7] = widthHigh, good[frame + 8] = widthLow;
  return good;
}

struct BadData {
  const char* Name;
  JpegBytes (*Make)(const JpegBytes& good);
};

// The last two rows keep the coded data and change just the declared size. 0x2001 is 8193, one
// above 8192, with 16 rows as in the good picture, so the width is extreme while the pixel count
// stays small.
const BadData kBadData[] = {
    {"text",
     [](const JpegBytes&) {
       const std::string text = "HTTP/1.0 200 OK\r\n\r\n";
       return JpegBytes(text.begin(), text.end());
     }},
    {"nothing", [](const JpegBytes&) { return JpegBytes(); }},
    {"header cut short", [](const JpegBytes& good) { return JpegBytes(good.begin(), good.begin() + 30); }},
    {"huge dimensions", [](const JpegBytes& good) { return WithSize(good, 0x23, 0x28, 0x23, 0x28); }},  // 9000 x 9000
    {"just too wide", [](const JpegBytes& good) { return WithSize(good, 0x00, 0x10, 0x20, 0x01); }},  // 8193 columns
};

class JpegBadDataTest : public ::testing::TestWithParam<BadData> {};

TEST_P(JpegBadDataTest, IsRefusedAndThePictureKept) {
  const JpegBytes good = platform::EncodeJpeg(Pattern(32, 16), 90);
  const JpegBytes bytes = GetParam().Make(good);
  JpegPicture picture;
  ASSERT_TRUE(picture.LoadFromBytes(good.data(), good.size()));
  // Taken from the decoded picture, not from the pattern, because decoding has already changed
  // some bytes; the comparison after the refused load can then demand a difference of exactly 0.
  const Bitmap before = picture.Decoded();
  EXPECT_FALSE(picture.LoadFromBytes(bytes.data(), bytes.size()));
  EXPECT_FALSE(picture.LastError().empty());
  ASSERT_EQ(picture.Width(), 32);
  ASSERT_EQ(picture.Height(), 16);
  EXPECT_EQ(MaxDifference(before, picture.Decoded()), 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, JpegBadDataTest, ::testing::ValuesIn(kBadData),
                         test_support::NamedBy(&BadData::Name));

TEST(JpegPictureTest, EncodingFailuresThrow) {
  EXPECT_THROW(platform::EncodeJpeg(Bitmap(), 90), platform::Error);
  JpegPicture picture;
  // A valid image, so that the missing folder is what makes the save fail.
  picture.Assign(Pattern(8, 8));
  EXPECT_THROW(picture.SaveToFile("/nonexistent-folder/picture.JPG"), platform::Error);
}

}  // namespace
