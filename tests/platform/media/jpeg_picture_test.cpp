/*
 * Encodes and decodes pictures and checks both the pixels and the limits on decoding. Test data
 * comes from the platform's encoder, from libjpeg through the test helpers, or from bytes patched
 * by hand to declare a false size or carry too many scans. The refusal tests share one pattern:
 * load a good picture, attempt a bad load, then check that the error is set and the first picture
 * is still there. Other tests cover restart markers, the stop check and the exceptions thrown by
 * encoding and saving.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/core/error.h"
#include "platform/media/jpeg_picture.h"
#include "tests/platform/media/jpeg_test_pictures.h"
#include "tests/support/case_names.h"

namespace {

using platform::Bitmap;
using platform::JpegPicture;

// Smooth gradients with a sharp block: survives JPEG coding closely but not trivially.
Bitmap Pattern(int width, int height) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The block spans the second quarter in each direction: for 64 x 48 that is columns 16 to 31
      // and rows 12 to 23. For a single pixel both bounds are 0, so there is no block and the
      // gradient colour is used.
      const bool block = x >= width / 4 && x < width / 2 && y >= height / 4 && y < height / 2;
      bitmap.SetPixel(x, y, block ? platform::kWhite
                                  : platform::MakeColor(x * 255 / width, y * 255 / height, 128));
    }
  return bitmap;
}

int MaxDifference(const Bitmap& a, const Bitmap& b) {
  int worst = 0;
  // Walks the raw bytes by the size of a alone, so b must have the same dimensions and row length;
  // the round trip checks width and height before it calls this.
  for (std::size_t i = 0; i < std::size_t(a.BytesPerLine()) * a.Height(); ++i)
    worst = std::max(worst, std::abs(int(a.Pixels()[i]) - int(b.Pixels()[i])));
  return worst;
}

// Offset of the baseline frame header (SOF0) in an encoded picture.
std::size_t FrameHeaderAt(const std::vector<std::uint8_t>& bytes) {
  // Testing i + 1 against the size, instead of i against size - 1, keeps empty input from wrapping
  // round to a huge bound.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) return i;
  return std::string::npos;
}

struct PictureSize {
  const char* Name;
  int Width, Height;
};

// 64 x 48 divides evenly into 8 x 8 blocks, while 1 x 1 and 17 x 5 leave partly filled blocks at
// the right and bottom edges.
const PictureSize kPictureSizes[] = {{"camera picture", 64, 48}, {"single pixel", 1, 1}, {"odd sizes", 17, 5}};

class JpegRoundTripTest : public ::testing::TestWithParam<PictureSize> {};

TEST_P(JpegRoundTripTest, EncodesBaselineJfifAndDecodesBackClosely) {
  const Bitmap original = Pattern(GetParam().Width, GetParam().Height);
  const std::vector<std::uint8_t> bytes = platform::EncodeJpeg(original, JpegPicture::kDefaultQuality);
  // Makes the fixed offsets read below valid.
  ASSERT_GT(bytes.size(), 20u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  // The start marker takes bytes 0 and 1, the APP0 marker 2 and 3 and its length 4 and 5, so the
  // identifier starts at 6. The explicit length 5 keeps its closing zero byte in the expected
  // string.
  EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 11), std::string("JFIF\0", 5));
  EXPECT_NE(FrameHeaderAt(bytes), std::string::npos) << "not baseline";

  platform::MemoryStream stream;
  stream.Append(bytes.data(), bytes.size());
  JpegPicture picture;
  ASSERT_TRUE(picture.LoadFromStream(stream)) << picture.LastError();
  EXPECT_TRUE(picture.LastError().empty());
  ASSERT_EQ(picture.Width(), GetParam().Width);
  ASSERT_EQ(picture.Height(), GetParam().Height);
  // JPEG is lossy, most of all around the sharp edges of the white block, hence a tolerance
  // instead of equality.
  EXPECT_LE(MaxDifference(original, picture.Decoded()), 40);
}

INSTANTIATE_TEST_SUITE_P(Sizes, JpegRoundTripTest, ::testing::ValuesIn(kPictureSizes),
                         test_support::NamedBy(&PictureSize::Name));

TEST(JpegPictureTest, QualityDecidesTheSize) {
  JpegPicture picture;
  picture.Assign(Pattern(64, 48));
  EXPECT_EQ(picture.CompressionQuality(), 90);
  // Both encodings start from the same pixels, so only the quality can account for the difference
  // in size.
  const std::size_t fine = picture.Encode().size();
  picture.SetCompressionQuality(10);
  EXPECT_LT(picture.Encode().size(), fine);
}

using JpegBytes = std::vector<std::uint8_t>;

// SOF0: FF C0, length (2), precision (1), height (2), width (2).
JpegBytes WithSize(JpegBytes good, std::uint8_t heightHigh, std::uint8_t heightLow, std::uint8_t widthHigh,
                   std::uint8_t widthLow) {
  // Counted from the marker, two bytes each for marker and length and one for precision put the
  // height at 5 and 6 and the width at 7 and 8. The input must contain a baseline frame header,
  // since the search result is used unchecked.
  const std::size_t frame = FrameHeaderAt(good);
  good[frame + 5] = heightHigh, good[frame + 6] = heightLow;
  good[frame + 7] = widthHigh, good[frame + 8] = widthLow;
  return good;
}

// Make gets a valid encoded picture and returns the bytes to load, either derived from it or
// unrelated to it. A plain function pointer is enough because the lambdas capture nothing.
struct BadData {
  const char* Name;
  JpegBytes (*Make)(const JpegBytes& good);
};

// The last two rows patch only the declared size and leave the coded data as it was. In the last
// one the height is a modest 16 rows, so the width alone has to cause the refusal.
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
  // Taken before the bad load, as the reference for the pixels that must survive it.
  const Bitmap before = picture.Decoded();
  EXPECT_FALSE(picture.LoadFromBytes(bytes.data(), bytes.size()));
  EXPECT_FALSE(picture.LastError().empty());
  ASSERT_EQ(picture.Width(), 32);
  ASSERT_EQ(picture.Height(), 16);
  EXPECT_EQ(MaxDifference(before, picture.Decoded()), 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, JpegBadDataTest, ::testing::ValuesIn(kBadData),
                         test_support::NamedBy(&BadData::Name));
// ---- Bounded decoding ----------------------------------------------------------------------

using jpeg_test::Bytes;
using jpeg_test::Coding;
using jpeg_test::EncodeByLibjpeg;
using jpeg_test::Noise;

// Colour is not subsampled: the most memory a size can need.
Bytes EncodeProgressive(const Bitmap& bitmap, bool grey) {
  return EncodeByLibjpeg(bitmap, {.Grey = grey, .Progressive = true});
}

// Sets the declared size in the frame header (FF Cn, length, precision, height, width).
Bytes Declaring(Bytes bytes, std::uint16_t width, std::uint16_t height) {
  // The bound i + 8 keeps the low byte of the width, the last one written, inside the data. Both
  // baseline (C0) and progressive (C2) headers are accepted, and only the first is changed. A size
  // of 4096 is 0x1000, written as 0x10 and then 0x00.
  for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
      bytes[i + 5] = std::uint8_t(height >> 8), bytes[i + 6] = std::uint8_t(height);
      bytes[i + 7] = std::uint8_t(width >> 8), bytes[i + 8] = std::uint8_t(width);
      return bytes;
    }
  ADD_FAILURE() << "no frame header";
  return bytes;
}

// 31 bytes declaring 8192 x 8192 progressive grey: 128 MiB of coefficients if believed.
const Bytes kTinyHugeDeclaration = {
    0xFF, 0xD8,                                                              // start of picture
    0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x20, 0x00, 0x20, 0x00, 0x01, 0x01, 0x11, 0x00,  // progressive frame:
                                          // 8 bits, 8192 lines, 8192 columns, 1 component (1, 1 x 1, table 0)
    0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00,             // scan: component 1, DC first
    0x12, 0x34, 0x56, 0x78,                                                  // entropy data
    0xFF, 0xD9};                                                             // end of picture

// A small grey progressive picture followed by a thousand empty AC scans.
Bytes ThousandEmptyScans() {
  Bytes bytes = EncodeProgressive(Pattern(64, 64), true);
  const Bytes emptyScan = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x01, 0x3F, 0x00};  // component 1, AC 1-63
  // Takes off the two-byte end marker, so that the added scans still belong to the picture; it is
  // put back after them.
  bytes.resize(bytes.size() - 2);  // before the end of picture
  // Each scan is a bare 10-byte header without coded data, so 10,000 bytes are added to a picture
  // of only 64 x 64. Its declared size is modest, which leaves the number of scans as the reason
  // to refuse it.
  for (int i = 0; i < 1000; ++i) bytes.insert(bytes.end(), emptyScan.begin(), emptyScan.end());
  bytes.insert(bytes.end(), {0xFF, 0xD9});
  return bytes;
}

// The error is only a beginning because a message may go on with details, such as the byte count
// of an encoded picture.
struct RefusalCase {
  const char* name;
  Bytes bytes;
  std::size_t memoryLimit;
  const char* error;  // the beginning of LastError()
};

// GoogleTest finds this through the parameter's type and prints the name; its fallback is to dump
// the bytes of the object.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

std::vector<RefusalCase> RefusalCases() {
  // Only the declared size of this 16 x 16 picture is raised to 4096 x 4096, so its data is far
  // too short for what it claims.
  const Bytes smallColour = EncodeProgressive(Pattern(16, 16), false);
  return {
      {"31 bytes declaring 8192 x 8192", kTinyHugeDeclaration, JpegPicture::kDefaultDecodeMemoryLimit,
       "Picture of 8192 x 8192 pixels cannot be filled by 31 bytes"},
      {"small colour progressive declaring 4096 x 4096", Declaring(smallColour, 4096, 4096),
       JpegPicture::kDefaultDecodeMemoryLimit, "Picture of 4096 x 4096 pixels cannot be filled by"},
      {"a thousand empty progressive scans", ThousandEmptyScans(), JpegPicture::kDefaultDecodeMemoryLimit,
       "Picture has more than 12 scans"},
      {"progressive beyond the memory limit", EncodeProgressive(Noise(640, 480), false),
       platform::JpegDecodeMemoryFor(320, 240), "Picture needs more than 516096 bytes of decoding memory"},
  };
}

class JpegRefusal : public testing::TestWithParam<RefusalCase> {};

// A refused picture fails the load before its pixels are decoded and leaves the one before.
TEST_P(JpegRefusal, LeavesThePictureAsItWas) {
  const RefusalCase& c = GetParam();
  const Bytes good = platform::EncodeJpeg(Pattern(32, 16), 90);
  JpegPicture picture;
  // Set before either load, so the good picture has to fit within the same limit as the refused
  // one.
  picture.SetDecodeMemoryLimit(c.memoryLimit);
  ASSERT_TRUE(picture.LoadFromBytes(good.data(), good.size()));
  const Bitmap before = picture.Decoded();
  EXPECT_FALSE(picture.LoadFromBytes(c.bytes.data(), c.bytes.size()));
  // Cuts the message to the expected length before comparing; a shorter message stays short and
  // fails.
  EXPECT_EQ(picture.LastError().substr(0, std::string(c.error).size()), c.error) << picture.LastError();
  ASSERT_EQ(picture.Width(), 32);
  EXPECT_EQ(MaxDifference(before, picture.Decoded()), 0);
}

INSTANTIATE_TEST_SUITE_P(Bounds, JpegRefusal, testing::ValuesIn(RefusalCases()),
                         test_support::NamedBy(&RefusalCase::name));

// Within the bounds progressive pictures still decode: the memory a picture's size is said to
// need is enough, and libjpeg's own colour script is within the scans allowed.
TEST(JpegPictureTest, ProgressivePicturesWithinTheBoundsDecode) {
  // The second and third rows allow exactly what JpegDecodeMemoryFor returns for their size, so an
  // estimate that is too low fails the load. The odd size adds partly filled blocks at the edges.
  // The last row allows only the memory of a single pixel, which a baseline picture must manage
  // with.
  const struct {
    const char* name;
    Bytes bytes;
    int width, height;
    std::size_t memoryLimit;
  } cases[] = {
      {"small colour progressive", EncodeProgressive(Pattern(16, 16), false), 16, 16, JpegPicture::kDefaultDecodeMemoryLimit},
      {"the memory its size needs", EncodeProgressive(Noise(640, 480), false), 640, 480, platform::JpegDecodeMemoryFor(640, 480)},
      {"odd size, full-size colour", EncodeProgressive(Noise(641, 481), false), 641, 481, platform::JpegDecodeMemoryFor(641, 481)},
      {"baseline 720p needs no coefficient memory", platform::EncodeJpeg(Noise(1280, 720), 75), 1280, 720, platform::JpegDecodeMemoryFor(1, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JpegPicture picture;
    picture.SetDecodeMemoryLimit(c.memoryLimit);
    ASSERT_TRUE(picture.LoadFromBytes(c.bytes.data(), c.bytes.size())) << picture.LastError();
    EXPECT_EQ(picture.Width(), c.width);
    EXPECT_EQ(picture.Height(), c.height);
  }
}

// Restart markers change how a picture's data is coded, not its pixels: with a marker every few
// MCUs, at every row of MCUs or every few rows, a picture decodes as the same one without them.
TEST(JpegPictureTest, RestartMarkersLeaveThePixelsAsWithout) {
  const Bitmap bitmap = Noise(200, 120);  // 13 x 8 MCUs when subsampled, 25 x 15 otherwise
  const struct {
    const char* name;
    Coding coding;
  } codings[] = {{"grey", {.Grey = true}}, {"colour", {}}, {"subsampled colour", {.Subsampled = true}}};
  for (const auto& c : codings) {
    const jpeg_test::Decoded without = jpeg_test::DecodeEveryUse(EncodeByLibjpeg(bitmap, c.coding));
    // Without this, two decodes that failed in the same way could compare as equal.
    ASSERT_TRUE(without.Errors.empty()) << without.Errors.front();
    // An interval of 1 puts a marker between all MCUs, and 7 makes them fall in mid-row. 13 and 25
    // are one row with and without subsampling. 1000 is more than the picture holds, 13 x 8 = 104
    // or 25 x 15 = 375 MCUs, so no marker falls due.
    for (const unsigned mcus : {1u, 7u, 13u, 25u, 1000u}) {
      SCOPED_TRACE(std::string(c.name) + ", restart interval of " + std::to_string(mcus) + " MCUs");
      // A copy of the case's coding, so that the restart interval is the only difference from the
      // decode it is compared with.
      Coding withMarkers = c.coding;
      withMarkers.RestartEveryMcus = mcus;
      EXPECT_EQ(jpeg_test::DecodeEveryUse(EncodeByLibjpeg(bitmap, withMarkers)), without);
    }
  }
  SCOPED_TRACE("the platform's encoder, a marker every 3 rows of MCUs");
  EXPECT_EQ(jpeg_test::DecodeEveryUse(platform::EncodeJpeg(bitmap, 80, 3)),
            jpeg_test::DecodeEveryUse(platform::EncodeJpeg(bitmap, 80)));
}

// The stop check is asked at least once a row, and a yes ends the decode there.
TEST(JpegPictureTest, StopCheckEndsADecode) {
  const Bytes good = platform::EncodeJpeg(Pattern(32, 16), 90);
  const Bytes tall = platform::EncodeJpeg(Pattern(64, 256), 90);
  JpegPicture picture;
  ASSERT_TRUE(picture.LoadFromBytes(good.data(), good.size()));
  int asked = 0;
  // Says yes at the third question. The count must then stay at 3, which shows that the decoder
  // does not ask again after a yes.
  EXPECT_FALSE(picture.LoadFromBytes(tall.data(), tall.size(), [&asked] { return ++asked == 3; }));
  EXPECT_EQ(picture.LastError(), "Decoding stopped");
  EXPECT_EQ(asked, 3);
  // Still the height of the first picture: a stopped decode leaves it in place, as a refused one
  // does.
  EXPECT_EQ(picture.Height(), 16);

  asked = 0;
  // The count is never below zero, so this check always says no and only counts how often it is
  // asked.
  ASSERT_TRUE(picture.LoadFromBytes(tall.data(), tall.size(), [&asked] { return ++asked < 0; })) << picture.LastError();
  // One question for each of the 256 rows is the least allowed.
  EXPECT_GE(asked, 256);
  EXPECT_EQ(picture.Height(), 256);
}

// Loading reports failure by returning false and setting LastError, whereas encoding and saving
// throw. The second case holds a valid 8 x 8 picture, so the missing folder is what makes it fail.
TEST(JpegPictureTest, EncodingFailuresThrow) {
  EXPECT_THROW(platform::EncodeJpeg(Bitmap(), 90), platform::Error);
  JpegPicture picture;
  picture.Assign(Pattern(8, 8));
  EXPECT_THROW(picture.SaveToFile("/nonexistent-folder/picture.JPG"), platform::Error);
}

}  // namespace
