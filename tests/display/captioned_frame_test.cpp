#include "display/captioned_frame.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "platform/gui/canvas.h"
#include "tests/support/case_names.h"

namespace {

using platform::Bitmap;
using platform::Color;
using platform::MakeColor;

constexpr Color kTop = MakeColor(200, 30, 60);
constexpr Color kBottom = MakeColor(20, 180, 90);

// Upper half kTop, lower half kBottom, so stretching shows where each source row lands.
Bitmap TwoTonePicture(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, y < height / 2 ? kTop : kBottom);
  return picture;
}

// The one colour of a whole row, or nothing when the row is not uniform.
std::optional<Color> RowColour(const Bitmap& bitmap, int y) {
  const Color first = bitmap.PixelAt(0, y);
  for (int x = 1; x < bitmap.Width(); ++x)
    if (bitmap.PixelAt(x, y) != first) return std::nullopt;
  return first;
}

bool BandIsBlack(const Bitmap& frame, int top) {
  for (int y = top; y < top + kCaptionBandHeight; ++y)
    if (RowColour(frame, y) != platform::kBlack) return false;
  return true;
}

bool ColumnHasInk(const Bitmap& frame, int x, int top) {
  for (int y = top; y < top + kCaptionBandHeight; ++y)
    if (frame.PixelAt(x, y) != platform::kBlack) return true;
  return false;
}

struct FrameCase {
  const char* name;
  int Width, Height;
  int FrameHeight;
  int PictureRows;  // lines the picture is drawn
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class CaptionedFrameSize : public testing::TestWithParam<FrameCase> {};

// Only half-height field pictures (wider than 320 and more than twice as wide as high) have
// their lines doubled; full-height pictures keep theirs.
TEST_P(CaptionedFrameSize, PictureBetweenBlackBands) {
  const FrameCase& row = GetParam();
  EXPECT_EQ(CaptionedFrameHeight(row.Width, row.Height), row.FrameHeight);
  const Bitmap frame = ComposeCaptionedFrame(TwoTonePicture(row.Width, row.Height), "", "");
  ASSERT_EQ(frame.Width(), row.Width);
  ASSERT_EQ(frame.Height(), row.FrameHeight);
  EXPECT_TRUE(BandIsBlack(frame, 0));
  EXPECT_TRUE(BandIsBlack(frame, row.FrameHeight - kCaptionBandHeight));
  for (int y = 0; y < row.PictureRows; ++y) {
    const Color expected = y < row.PictureRows / 2 ? kTop : kBottom;
    ASSERT_EQ(RowColour(frame, kCaptionBandHeight + y), expected) << "picture row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ComposeCaptionedFrame, CaptionedFrameSize,
    testing::Values(FrameCase{"320 x 240 kept", 320, 240, 340, 240}, FrameCase{"320 x 100 kept", 320, 100, 200, 100},
                    FrameCase{"704 x 288 field doubled", 704, 288, 676, 576},
                    FrameCase{"640 x 240 field doubled", 640, 240, 580, 480},
                    FrameCase{"352 x 144 field doubled", 352, 144, 388, 288},
                    FrameCase{"321 x 10 field doubled", 321, 10, 120, 20},
                    FrameCase{"704 x 576 full height kept", 704, 576, 676, 576},
                    FrameCase{"352 x 288 full height kept", 352, 288, 388, 288},
                    FrameCase{"704 x 352 twice as wide kept", 704, 352, 452, 352}),
    test_support::NamedBy(&FrameCase::name));

// The captions sit where w/2 - cx/2 and H - 50/2 - cy/2 put them, each half truncated on its
// own: the bands must equal the texts drawn there by hand.
TEST(ComposeCaptionedFrame, CaptionsCentredInTheirBands) {
  const Bitmap picture = TwoTonePicture(320, 240);
  Bitmap reference(320, 340);
  platform::Canvas canvas(reference);
  canvas.SetFont({"DejaVu Sans", 18, true, platform::kWhite});
  canvas.SetBrushColour(platform::kBlack);
  // An odd width makes w/2 - cx/2 differ from (w - cx)/2.
  std::string header;
  for (const char* candidate : {"Gate", "Gate 1", "Front Gate", "North Gate", "Yard"})
    if (header.empty() && canvas.TextExtent(candidate).Width % 2 == 1) header = candidate;
  ASSERT_FALSE(header.empty());
  const std::string footer = "13:05:59 25/12/2003";
  const platform::Size headerSize = canvas.TextExtent(header), footerSize = canvas.TextExtent(footer);
  canvas.TextOut(160 - headerSize.Width / 2, 25 - headerSize.Height / 2, header);
  canvas.TextOut(160 - footerSize.Width / 2, 340 - 25 - footerSize.Height / 2, footer);

  const Bitmap frame = ComposeCaptionedFrame(picture, header, footer);
  ASSERT_EQ(frame.Height(), 340);
  EXPECT_FALSE(BandIsBlack(frame, 0));
  EXPECT_FALSE(BandIsBlack(frame, 290));
  for (int top : {0, 290})
    for (int y = top; y < top + kCaptionBandHeight; ++y)
      for (int x = 0; x < 320; ++x)
        ASSERT_EQ(frame.PixelAt(x, y), reference.PixelAt(x, y)) << "at " << x << ", " << y;
  EXPECT_EQ(RowColour(frame, 50), kTop);
  EXPECT_EQ(RowColour(frame, 289), kBottom);
}

TEST(ComposeCaptionedFrame, WideCaptionIsCutAtBothSides) {
  const std::string wide(60, 'W');
  const Bitmap frame = ComposeCaptionedFrame(TwoTonePicture(320, 240), wide, wide);
  for (int top : {0, 290}) {
    SCOPED_TRACE(top);
    EXPECT_TRUE(ColumnHasInk(frame, 0, top));
    EXPECT_TRUE(ColumnHasInk(frame, 319, top));
  }
}

TEST(ComposeCaptionedFrame, EmptyPictureGivesEmptyFrame) {
  EXPECT_TRUE(ComposeCaptionedFrame(Bitmap(), "Gate", "13:05:59 25/12/2003").Empty());
}

}  // namespace
