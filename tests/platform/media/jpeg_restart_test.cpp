// The fast decode between restart markers (jpeg_picture.cpp) against the plain decode, which a
// switch forces: where it is built, every one-scan Huffman picture with markers takes it (the
// counter says so) and gives the plain decode's bytes, for every use and with markers damaged,
// renumbered, missing or cut off.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "platform/media/jpeg_picture.h"
#include "tests/platform/media/jpeg_test_pictures.h"
#include "tests/support/case_names.h"

namespace {

using platform::Bitmap;
using platform::JpegPicture;
using jpeg_test::Bytes;
using jpeg_test::Decoded;
using jpeg_test::DecodeEveryUse;
using jpeg_test::Noise;

// A camera-like picture: gradients, so that most blocks are short and the fast decoder runs on.
Bitmap Camera(int width, int height) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap.SetPixel(x, y, platform::MakeColor(x * 255 / width, y * 255 / height, (x ^ y) & 0x3F));
  return bitmap;
}

// Colour subsampled at half size both ways, as cameras send it; a marker every restartMcus MCUs.
Bytes Encode(const Bitmap& bitmap, unsigned restartMcus, bool progressive = false) {
  return jpeg_test::EncodeByLibjpeg(
      bitmap, {.Progressive = progressive, .Subsampled = true, .RestartEveryMcus = restartMcus});
}

// Where each restart marker (FF D0 to FF D7) stands in the picture's coded data.
std::vector<std::size_t> RestartMarkers(const Bytes& bytes) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] >= 0xD0 && bytes[i + 1] <= 0xD7) at.push_back(i);
  return at;
}

// Every use decoded the plain way, then the fast way, and how many decodes of each the counter saw.
struct Outcome {
  Decoded Fast, Plain;
  std::uint64_t FastDecodes = 0, PlainDecodes = 0;
};

Outcome DecodeBothWays(const Bytes& bytes) {
  Outcome outcome;
  JpegPicture::SetFastRestarts(false);
  std::uint64_t before = JpegPicture::FastRestartPictures();
  outcome.Plain = DecodeEveryUse(bytes);
  outcome.PlainDecodes = JpegPicture::FastRestartPictures() - before;
  JpegPicture::SetFastRestarts(true);
  before = JpegPicture::FastRestartPictures();
  outcome.Fast = DecodeEveryUse(bytes);
  outcome.FastDecodes = JpegPicture::FastRestartPictures() - before;
  return outcome;
}

// The nine decodes of DecodeEveryUse that succeeded, each counted once where the path is built.
std::uint64_t Expected(const Decoded& decoded) {
  return JpegPicture::FastRestartsBuilt() ? decoded.Pixels.size() : 0;
}

class JpegFastRestarts : public ::testing::Test {
 protected:
  void TearDown() override { JpegPicture::SetFastRestarts(true); }
};

// The Linux build and the Windows build both use Debian's libjpeg-turbo 2.1.5, the version the
// wrap was written for (platform/media/jpeg_fast_restarts_check.h): there it must be built, so
// that a header gone missing or a member changed cannot switch it off unseen.
TEST_F(JpegFastRestarts, IsBuiltAgainstTheLibraryItWasWrittenFor) {
  constexpr bool kWrittenFor = LIBJPEG_TURBO_VERSION_NUMBER == 2001005;
  EXPECT_EQ(JpegPicture::FastRestartsBuilt(), kWrittenFor && PUSHCAM_JPEG_FAST_RESTARTS_WANTED)
      << "libjpeg-turbo " << LIBJPEG_TURBO_VERSION_NUMBER;
  EXPECT_EQ(JpegPicture::FastRestarts(), JpegPicture::FastRestartsBuilt()) << "on from the start where built";
}

struct IntervalCase {
  const char* Name;
  unsigned Mcus;  // the restart interval; 0: no markers
  bool Progressive;
  bool TakesFastPath;
};

// 200 x 120 subsampled is 13 x 8 MCUs.
const IntervalCase kIntervals[] = {
    {"a marker every MCU", 1, false, true},
    {"every 7 MCUs, across rows", 7, false, true},
    {"every row of MCUs", 13, false, true},
    {"every 3 rows", 39, false, true},
    {"one marker only", 100, false, true},
    {"an interval longer than the picture", 1000, false, true},
    {"no markers", 0, false, false},
    {"progressive with markers", 13, true, false},
};

class JpegFastRestartIntervals : public JpegFastRestarts, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(JpegFastRestartIntervals, TakenWhereItAppliesWithThePlainDecodesBytes) {
  const IntervalCase& c = GetParam();
  for (const Bitmap& bitmap : {Noise(200, 120), Camera(200, 120)}) {
    const Outcome outcome = DecodeBothWays(Encode(bitmap, c.Mcus, c.Progressive));
    ASSERT_TRUE(outcome.Plain.Errors.empty()) << outcome.Plain.Errors.front();
    EXPECT_TRUE(outcome.Fast == outcome.Plain) << "byte for byte, every use";
    EXPECT_EQ(outcome.PlainDecodes, 0u) << "switched off, nothing is decoded the fast way";
    EXPECT_EQ(outcome.FastDecodes, c.TakesFastPath ? Expected(outcome.Fast) : 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Intervals, JpegFastRestartIntervals, ::testing::ValuesIn(kIntervals),
                         test_support::NamedBy(&IntervalCase::Name));

// Damage to the markers of a picture of 26 x 16 MCUs with a marker after every row of MCUs (as
// the simulated unit's pictures have them), or every 5 MCUs: both ways decode it alike, within
// the picture, whatever libjpeg's resynchronisation then makes of the rows after the damage.
struct DamageCase {
  const char* Name;
  unsigned Mcus;
  std::function<Bytes(Bytes, const std::vector<std::size_t>& markers)> Damage;
  bool Shows = true;  // false: the pixels are those of the undamaged picture
};

Bytes Erase(Bytes bytes, std::size_t at, std::size_t count) {
  bytes.erase(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + count));
  return bytes;
}

const DamageCase kDamage[] = {
    {"a marker's number one too high", 26, [](Bytes b, const auto& m) { b[m[3] + 1] = 0xD0 + ((b[m[3] + 1] + 1) & 7); return b; }},
    {"two markers' numbers swapped", 26,
     [](Bytes b, const auto& m) { std::swap(b[m[2] + 1], b[m[3] + 1]); return b; }},
    {"every marker renumbered from 0", 5, [](Bytes b, const auto& m) { for (auto at : m) b[at + 1] = 0xD0; return b; }},
    {"a marker turned into another marker", 26, [](Bytes b, const auto& m) { b[m[4] + 1] = 0xC8; return b; }},
    {"a marker turned into a comment's code", 26, [](Bytes b, const auto& m) { b[m[4] + 1] = 0xFE; return b; }},
    {"a marker's FF lost into the data", 26, [](Bytes b, const auto& m) { b[m[5]] = 0x7F; return b; }},
    {"a marker overwritten with data", 5, [](Bytes b, const auto& m) { b[m[6]] = 0x12, b[m[6] + 1] = 0x34; return b; }},
    {"a marker missing", 26, [](Bytes b, const auto& m) { return Erase(std::move(b), m[3], 2); }},
    {"three markers missing", 5,
     [](Bytes b, const auto& m) { return Erase(Erase(Erase(std::move(b), m[9], 2), m[5], 2), m[2], 2); }},
    {"an interval missing, markers and all", 26, [](Bytes b, const auto& m) { return Erase(std::move(b), m[6], m[7] - m[6]); }},
    {"a marker in the middle of an interval", 26,
     [](Bytes b, const auto& m) { b.insert(b.begin() + std::ptrdiff_t((m[2] + m[3]) / 2), {0xFF, 0xD5}); return b; }},
    {"the data of an interval cut short", 26,
     [](Bytes b, const auto& m) { return Erase(std::move(b), m[4] + 2, (m[5] - m[4]) / 2); }},
    {"cut off in the middle of an interval", 26,
     [](Bytes b, const auto& m) { b.resize((m[7] + m[8]) / 2); return b; }},
    {"cut off after a marker", 5, [](Bytes b, const auto& m) { b.resize(m[10] + 2); return b; }},
    {"cut off between a marker's two bytes", 26, [](Bytes b, const auto& m) { b.resize(m[9] + 1); return b; }},
    {"cut off in the middle, then an end of picture", 26,
     [](Bytes b, const auto& m) { b.resize((m[7] + m[8]) / 2); b.insert(b.end(), {0xFF, 0xD9}); return b; }},
    {"the end of picture missing (every row is in before it)", 5,
     [](Bytes b, const auto&) { b.resize(b.size() - 2); return b; }, false},
    {"garbage after the last marker", 26,
     [](Bytes b, const auto& m) { for (std::size_t i = m.back() + 2; i + 2 < b.size(); ++i) b[i] = 0xFF; return b; }},
};

class JpegDamagedRestarts : public JpegFastRestarts, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(JpegDamagedRestarts, DecodeAsThePlainDecodeDoes) {
  const DamageCase& c = GetParam();
  for (const Bitmap& bitmap : {Noise(416, 256), Camera(416, 256)}) {
    const Bytes good = Encode(bitmap, c.Mcus);
    const std::vector<std::size_t> markers = RestartMarkers(good);
    ASSERT_GE(markers.size(), 11u);
    const Bytes damaged = c.Damage(good, markers);
    const Outcome outcome = DecodeBothWays(damaged);
    EXPECT_EQ(outcome.Fast.Errors, outcome.Plain.Errors);
    EXPECT_TRUE(outcome.Fast == outcome.Plain) << "byte for byte, every use";
    EXPECT_EQ(outcome.FastDecodes, Expected(outcome.Fast));
    EXPECT_EQ(outcome.Plain != DecodeEveryUse(good), c.Shows) << "the damage shows";
  }
}

INSTANTIATE_TEST_SUITE_P(Markers, JpegDamagedRestarts, ::testing::ValuesIn(kDamage),
                         test_support::NamedBy(&DamageCase::Name));

// Pictures decoded on several threads at once, some the fast way: the counter counts each.
TEST_F(JpegFastRestarts, CountsThePicturesOfEveryThread) {
  if (!JpegPicture::FastRestartsBuilt()) GTEST_SKIP() << "the plain decode is built";
  const Bytes bytes = Encode(Camera(200, 120), 13);
  const std::uint64_t before = JpegPicture::FastRestartPictures();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&bytes] {
      for (int i = 0; i < 25; ++i) {
        JpegPicture picture;
        EXPECT_TRUE(picture.LoadFromBytes(bytes.data(), bytes.size()));
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(JpegPicture::FastRestartPictures() - before, 100u);
}

}  // namespace
