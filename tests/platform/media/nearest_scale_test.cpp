// Nearest-neighbour scaling into a part of a larger image: every written pixel is the source
// pixel under its centre, and nothing outside the part is touched, from whichever column the
// streaming stores start.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/media/nearest_scale.h"
#include "tests/support/case_names.h"

namespace platform {
namespace {

// Source pixels all have FF in their top byte, so this fill can't equal one of them, and a source
// pixel written outside the part is bound to show.
constexpr std::uint32_t kUntouched = 0x12345678;

struct ScaleCase {
  const char* Name;
  Size Source;
  Size Target;
  Rect Area;
  Rect Part;
};

const ScaleCase kScaleCases[] = {
    {"same size, a plain copy", {64, 48}, {64, 48}, {0, 0, 64, 48}, {0, 0, 64, 48}},
    {"enlarged inside a larger target", {30, 20}, {100, 80}, {7, 5, 77, 51}, {7, 5, 77, 51}},
    {"reduced, only a clipped part", {90, 70}, {60, 50}, {2, 3, 50, 40}, {13, 9, 21, 17}},
    {"a whole window's pane", {704, 576}, {820, 560}, {9, 17, 800, 520}, {9, 17, 800, 520}},
    {"from an odd column", {352, 288}, {820, 560}, {0, 0, 800, 520}, {3, 1, 501, 300}},
};

class NearestScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(NearestScale, WritesThePixelUnderEachCentreAndOnlyThePart) {
  const ScaleCase& c = GetParam();
  std::vector<std::uint32_t> source(std::size_t(c.Source.Width) * std::size_t(c.Source.Height));
  // Each source pixel holds its own index, so one fetched from the wrong row or column can't match
  // by chance. The largest source, 704 x 576, has 405504 pixels, which fits in the 24 bits below
  // the FF.
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = 0xFF000000u | std::uint32_t(i);
  std::vector<std::uint32_t> target(std::size_t(c.Target.Width) * std::size_t(c.Target.Height), kUntouched);

  ScaleNearest({source.data(), c.Source.Width, c.Source.Width, c.Source.Height}, {target.data(), c.Target.Width},
               c.Area, c.Part);

  int wrong = 0, touched = 0;
  for (int y = 0; y < c.Target.Height; ++y)
    for (int x = 0; x < c.Target.Width; ++x) {
      const std::uint32_t got = target[std::size_t(y) * std::size_t(c.Target.Width) + std::size_t(x)];
      const bool inPart = x >= c.Part.Left && x < c.Part.Right() && y >= c.Part.Top && y < c.Part.Bottom();
      if (!inPart) {
        touched += got != kUntouched;
        continue;
      }
      // Doubling the offset and adding 1 keeps the half pixel of the centre in whole numbers. In
      // the odd column case, target column 3 gives (2 * 3 + 1) * 352 / 1600 = 2464 / 1600, so
      // source column 1. The division rounds down only for offsets that aren't negative, so a
      // case's part must lie inside its area.
      const int sx = int(std::int64_t(2 * (x - c.Area.Left) + 1) * c.Source.Width / (2 * c.Area.Width));
      const int sy = int(std::int64_t(2 * (y - c.Area.Top) + 1) * c.Source.Height / (2 * c.Area.Height));
      wrong += got != source[std::size_t(sy) * std::size_t(c.Source.Width) + std::size_t(sx)];
    }
  EXPECT_EQ(wrong, 0) << "pixels of the part that are not the source pixel under their centre";
  EXPECT_EQ(touched, 0) << "pixels outside the part that were written";
}

INSTANTIATE_TEST_SUITE_P(Areas, NearestScale, ::testing::ValuesIn(kScaleCases), test_support::NamedBy(&ScaleCase::Name));

}  // namespace
}  // namespace platform
