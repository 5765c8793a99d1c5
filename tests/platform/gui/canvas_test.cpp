#include <gtest/gtest.h>

#include "platform/gui/canvas.h"
#include "tests/support/case_names.h"

namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::Color;
using platform::Rect;

bool Inside(const Rect& r, int x, int y) { return x >= r.Left && x < r.Right() && y >= r.Top && y < r.Bottom(); }

Bitmap Filled(int width, int height, Color colour) {
  Bitmap bitmap(width, height);
  Canvas(bitmap).FillRect({0, 0, width, height}, colour);
  return bitmap;
}

struct AreaCase {
  const char* Name;
  Rect Area;
};

const AreaCase kFillAreas[] = {
    {"inside", {2, 3, 4, 2}},
    {"over the top left corner", {-3, -2, 5, 4}},
    {"over the bottom right corner", {6, 5, 10, 10}},
    {"outside", {20, 1, 3, 3}},
    {"negative size", {4, 4, -2, -2}},
};

class CanvasFillTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(CanvasFillTest, FillRectIsClippedToTheBitmap) {
  const Rect& area = GetParam().Area;
  Bitmap bitmap = Filled(8, 6, platform::kWhite);
  Canvas(bitmap).FillRect(area, platform::kRed);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(bitmap.PixelAt(x, y), Inside(area, x, y) ? platform::kRed : platform::kWhite) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Areas, CanvasFillTest, ::testing::ValuesIn(kFillAreas),
                         test_support::NamedBy(&AreaCase::Name));

const AreaCase kStretchAreas[] = {{"whole target", {0, 0, 4, 4}}, {"cut at the bottom right", {2, 2, 4, 4}}};

class CanvasStretchTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(CanvasStretchTest, StretchDrawScalesEachSourcePixelIntoItsShareOfTheArea) {
  Bitmap source(2, 2);
  const Color colours[2][2] = {{platform::kRed, platform::MakeColor(0, 255, 0)},
                               {platform::MakeColor(0, 0, 255), platform::kWhite}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) source.SetPixel(x, y, colours[y][x]);

  const Rect& area = GetParam().Area;
  Bitmap target(4, 4);
  const Bitmap shared = target;  // a copy sharing the pixels must not see the drawing
  Canvas(target).StretchDraw(area, source);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const Color expected = Inside(area, x, y) ? colours[(y - area.Top) / 2][(x - area.Left) / 2]
                                                : platform::kBlack;
      ASSERT_EQ(target.PixelAt(x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(shared.PixelAt(0, 0), platform::kBlack);
}

INSTANTIATE_TEST_SUITE_P(Areas, CanvasStretchTest, ::testing::ValuesIn(kStretchAreas),
                         test_support::NamedBy(&AreaCase::Name));

class CanvasTextTest : public ::testing::Test {
 protected:
  static platform::Font Caption() {
    platform::Font font;
    font.PointSize = 18;
    font.Bold = true;
    font.Colour = platform::kWhite;
    return font;
  }
};

TEST_F(CanvasTextTest, TextExtentGrowsWithTextAndSize) {
  Bitmap bitmap(10, 10);
  Canvas canvas(bitmap);
  canvas.SetFont(Caption());
  const platform::Size one = canvas.TextExtent("W"), three = canvas.TextExtent("WWW");
  EXPECT_GT(one.Width, 0);
  EXPECT_GT(three.Width, 2 * one.Width);
  EXPECT_EQ(three.Height, one.Height);
  // 18 points at 96 dpi are 24 pixels; a line is at least that high.
  EXPECT_GE(one.Height, 24);
  EXPECT_LT(one.Height, 40);

  platform::Font small = Caption();
  small.PointSize = 8;
  canvas.SetFont(small);
  EXPECT_LT(canvas.TextExtent("WWW").Height, three.Height);
  EXPECT_LT(canvas.TextExtent("WWW").Width, three.Width);
}

TEST_F(CanvasTextTest, OpaqueTextPaintsOnlyItsBoxWithTextOnBackground) {
  Bitmap bitmap = Filled(200, 60, platform::kRed);
  Canvas canvas(bitmap);
  canvas.SetFont(Caption());
  canvas.SetBrushColour(platform::kBlack);
  const platform::Size extent = canvas.TextExtent("Gate 3");
  canvas.TextOut(10, 12, "Gate 3");

  const Rect box{10, 12, extent.Width, extent.Height};
  int white = 0, black = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const Color pixel = bitmap.PixelAt(x, y);
      if (!Inside(box, x, y)) {
        ASSERT_EQ(pixel, platform::kRed) << x << "," << y;
        continue;
      }
      ASSERT_NE(pixel, platform::kRed) << "background not opaque at " << x << "," << y;
      white += pixel == platform::kWhite;
      black += pixel == platform::kBlack;
    }
  EXPECT_GT(white, 20);
  EXPECT_GT(black, white);
}

TEST_F(CanvasTextTest, ClearBrushLeavesTheBackground) {
  Bitmap bitmap = Filled(120, 40, platform::kRed);
  Canvas canvas(bitmap);
  canvas.SetFont(Caption());
  canvas.SetBrushClear();
  canvas.TextOut(2, 2, "Gate");
  int red = 0, white = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      ASSERT_NE(bitmap.PixelAt(x, y), platform::kBlack);
      red += bitmap.PixelAt(x, y) == platform::kRed;
      white += bitmap.PixelAt(x, y) == platform::kWhite;
    }
  EXPECT_GT(white, 20);
  EXPECT_GT(red, white);
}

TEST_F(CanvasTextTest, TextIsCutAtTheClipAndAtTheBitmapEdges) {
  const std::string text = "A caption far wider than the band";
  Bitmap bitmap = Filled(100, 40, platform::kRed);
  Canvas canvas(bitmap);
  canvas.SetFont(Caption());
  canvas.SetBrushColour(platform::kBlack);
  const Rect clip{0, 0, 50, 40};
  canvas.TextRect(clip, -30, 5, text);
  for (int y = 0; y < 40; ++y)
    for (int x = 50; x < 100; ++x) ASSERT_EQ(bitmap.PixelAt(x, y), platform::kRed) << x << "," << y;
  EXPECT_EQ(bitmap.PixelAt(0, 5), platform::kBlack);  // top row of a box that starts left of the bitmap

  canvas.TextOut(-30, 5, text);
  EXPECT_EQ(bitmap.PixelAt(99, 5), platform::kBlack);
}

}  // namespace
