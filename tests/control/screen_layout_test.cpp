/*
 * Checks the geometry behind the panes from the bottom up, using plain numbers and no widgets.
 * First comes the fit of one box into a control, then the choice of a layout from the quad and
 * multi-screen properties, then the header, picture and footer rectangles of single panes in each
 * layout. The closing tests replace fixed numbers with relations that have to hold between panes,
 * such as even grid steps, shared bottom edges and sizes that never drop below zero.
 */
#include "control/screen_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "tests/support/case_names.h"

namespace platform {
// Has to sit in the namespace of Rect for GoogleTest to find it by argument-dependent lookup. A
// rectangle then prints as "(0,15 640x416)".
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.Left << "," << r.Top << " " << r.Width << "x" << r.Height << ")";
}
}  // namespace platform

namespace {

using platform::Rect;

struct AspectCase {
  const char* name;
  // The reserved value is the height kept for strips. It comes off the control's height before the
  // box is fitted, and the expected Top is measured without it.
  int width, height, reserved;
  Rect expected;
};
void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.name; }

class AspectFit : public testing::TestWithParam<AspectCase> {};

TEST_P(AspectFit, FitsTheReferenceShape) {
  const AspectCase& c = GetParam();
  EXPECT_EQ(GetAspectDetails(c.width, c.height, kSourceWidth, kSourceHeight, c.reserved), c.expected);
}

// With 640x480 and 34 reserved, 446 rows remain, the width limits the box to 640x416, and Top is
// (446 - 416) / 2 = 15. With 1000x500 the 466 remaining rows are the limit, the width becomes 715
// and Left is (1000 - 715) / 2 = 142. When the strips need more than the control has, the size
// stops at 0 but the centring goes negative: (20 - 34) / 2 = -7.
INSTANTIATE_TEST_SUITE_P(GetAspectDetails, AspectFit,
                         testing::Values(AspectCase{"width limited, details", 640, 480, 34, {0, 15, 640, 416}},
                                         AspectCase{"height limited, details", 1000, 500, 34, {142, 0, 715, 466}},
                                         AspectCase{"no strips", 640, 480, 0, {0, 32, 640, 416}},
                                         AspectCase{"quad strips", 640, 480, 68, {3, 0, 633, 412}},
                                         AspectCase{"tall control", 802, 1000, 136, {0, 171, 802, 521}},
                                         AspectCase{"exactly the strips", 300, 34, 34, {150, 0, 0, 0}},
                                         AspectCase{"smaller than the strips", 100, 20, 34, {50, -7, 0, 0}},
                                         AspectCase{"empty control", 0, 0, 0, {0, 0, 0, 0}}),
                         test_support::NamedBy(&AspectCase::name));

// The quad flag beats whatever multi-screen mode is set. A mode without panes and a value outside
// the named ones, such as 200, both give no layout instead of falling back to Full.
TEST(PaneLayoutForProperties, QuadWinsAndDummyShowsNothing) {
  EXPECT_EQ(PaneLayout::ForProperties(false, MultiScreenEnum::Disabled), PaneLayout::Full);
  EXPECT_EQ(PaneLayout::ForProperties(true, MultiScreenEnum::Sixteen), PaneLayout::Quad);
  EXPECT_EQ(PaneLayout::ForProperties(true, MultiScreenEnum::PinP), PaneLayout::Quad);
  EXPECT_EQ(PaneLayout::ForProperties(false, MultiScreenEnum::Ten), PaneLayout::Ten);
  EXPECT_EQ(PaneLayout::ForProperties(false, MultiScreenEnum::PinP), PaneLayout::PinP);
  EXPECT_EQ(PaneLayout::ForProperties(false, MultiScreenEnum::DummyMode), std::nullopt);
  EXPECT_EQ(PaneLayout::ForProperties(false, MultiScreenEnum{200}), std::nullopt);
}

struct PaneCase {
  const char* name;
  int width, height;
  // Empty stands for no layout, in which case all sixteen panes have to be hidden.
  std::optional<PaneLayout> layout;
  bool details, maintainAspect;
  int shown;  // panes 0 .. shown-1 visible, the rest hidden
  int pane;   // the pane whose rectangles are checked
  Rect header, picture, footer;
};

// Boxes used below: 640x480 quad strips W 633 Hh 412 L 3; 900x600 with 2 rows W 817 Hh 532
// L 41, with 3 rows W 765 Hh 498 L 67, no strips W 900 Hh 585 T 7; 800x600 with 4 rows W 712
// Hh 464 L 44; 802x1000 with 4 rows W 802 Hh 521 T 171. Details: rows of 35 + picture.
void PrintTo(const PaneCase& c, std::ostream* os) { *os << c.name; }

// Six at 900x600 shows the scheme. The width is cut into three columns of 817 / 3 = 272 and the
// height into thirds of 532 / 3 = 177, so pane 5 starts at 41 + 2 * 272 = 585 and one row down at
// 35 + 177 = 212. The large FiveOne pane spans two rows of 201, which leaves 402 - 35 = 367 for a
// stretched picture. Keeping the aspect gives 2 * 166 = 332, centred by moving it down (367 - 332)
// / 2 = 17, from 18 to 35, while its header and footer stay put.
const PaneCase kPaneCases[] = {
    {"full 640x480", 640, 480, PaneLayout::Full, true, true, 1, 0,
     {0, 15, 640, 17}, {0, 33, 640, 416}, {0, 449, 640, 17}},
    {"full 1000x500 height limited", 1000, 500, PaneLayout::Full, true, true, 1, 0,
     {142, 0, 715, 17}, {142, 18, 715, 466}, {142, 484, 715, 17}},
    {"full, details hidden", 640, 480, PaneLayout::Full, false, true, 1, 0,
     {0, 32, 640, 0}, {0, 32, 640, 416}, {0, 448, 640, 0}},
    {"quad pane 0", 640, 480, PaneLayout::Quad, true, true, 4, 0,
     {3, 0, 316, 17}, {3, 18, 316, 206}, {3, 224, 316, 17}},
    {"quad pane 3", 640, 480, PaneLayout::Quad, true, true, 4, 3,
     {319, 241, 316, 17}, {319, 259, 316, 206}, {319, 465, 316, 17}},
    {"quad, details hidden, rows touch", 640, 480, PaneLayout::Quad, false, true, 4, 3,
     {320, 240, 320, 0}, {320, 240, 320, 208}, {320, 448, 320, 0}},
    {"six: two rows of third-height pictures", 900, 600, PaneLayout::Six, true, true, 6, 5,
     {585, 212, 272, 17}, {585, 230, 272, 177}, {585, 407, 272, 17}},
    {"nine pane 8", 900, 600, PaneLayout::Nine, true, true, 9, 8,
     {577, 402, 255, 17}, {577, 420, 255, 166}, {577, 586, 255, 17}},
    {"five-one large pane stretched", 900, 600, PaneLayout::FiveOne, true, false, 6, 0,
     {67, 0, 510, 17}, {67, 18, 510, 367}, {67, 385, 510, 17}},
    {"five-one large pane keeps aspect", 900, 600, PaneLayout::FiveOne, true, true, 6, 0,
     {67, 0, 510, 17}, {67, 35, 510, 332}, {67, 385, 510, 17}},
    {"five-one large pane, details hidden", 900, 600, PaneLayout::FiveOne, false, false, 6, 0,
     {0, 7, 600, 0}, {0, 7, 600, 390}, {0, 397, 600, 0}},
    {"five-one pane 2 beside the large pane", 900, 600, PaneLayout::FiveOne, true, true, 6, 2,
     {577, 201, 255, 17}, {577, 219, 255, 166}, {577, 385, 255, 17}},
    {"five-one pane 5 below pane 2", 900, 600, PaneLayout::FiveOne, true, true, 6, 5,
     {577, 402, 255, 17}, {577, 420, 255, 166}, {577, 586, 255, 17}},
    {"ten pane 8 large", 800, 600, PaneLayout::Ten, true, true, 10, 8,
     {44, 302, 356, 17}, {44, 320, 356, 232}, {44, 552, 356, 17}},
    {"ten pane 9 at L + W/2", 802, 1000, PaneLayout::Ten, true, true, 10, 9,
     {401, 501, 401, 17}, {401, 519, 401, 260}, {401, 779, 401, 17}},
    {"thirteen large pane stretched", 800, 600, PaneLayout::Thirteen, true, false, 13, 5,
     {222, 151, 356, 17}, {222, 169, 356, 267}, {222, 436, 356, 17}},
    {"thirteen large pane keeps aspect", 800, 600, PaneLayout::Thirteen, true, true, 13, 5,
     {222, 151, 356, 17}, {222, 186, 356, 232}, {222, 436, 356, 17}},
    {"thirteen pane 8 right of the large pane", 800, 600, PaneLayout::Thirteen, true, true, 13, 8,
     {578, 302, 178, 17}, {578, 320, 178, 116}, {578, 436, 178, 17}},
    {"thirteen pane 12 below pane 8", 800, 600, PaneLayout::Thirteen, true, true, 13, 12,
     {578, 453, 178, 17}, {578, 471, 178, 116}, {578, 587, 178, 17}},
    {"sixteen pane 15", 800, 600, PaneLayout::Sixteen, true, true, 16, 15,
     {578, 453, 178, 17}, {578, 471, 178, 116}, {578, 587, 178, 17}},
    {"pinp main pane as full", 640, 480, PaneLayout::PinP, true, true, 2, 0,
     {0, 15, 640, 17}, {0, 33, 640, 416}, {0, 449, 640, 17}},
    {"pinp inset from the second fit", 640, 480, PaneLayout::PinP, true, true, 2, 1,
     {3, 33, 316, 17}, {3, 51, 316, 206}, {3, 257, 316, 17}},
    {"no layout", 640, 480, std::nullopt, true, true, 0, 0, {}, {}, {}},
};

class PanePlacement : public testing::TestWithParam<PaneCase> {};

TEST_P(PanePlacement, MatchesTheLayoutTables) {
  const PaneCase& c = GetParam();
  const ScreenLayout panes =
      ComputeScreenLayout(c.width, c.height, c.layout, c.details, c.maintainAspect);
  // Visibility is checked for all sixteen panes in every case, although only one pane per case has
  // its rectangles compared.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(panes[k].Visible, k < c.shown) << "pane " << k;
  // Without a layout there is no visible pane whose rectangles could be compared.
  if (c.shown == 0) return;
  EXPECT_EQ(panes[c.pane].Header, c.header);
  EXPECT_EQ(panes[c.pane].Picture, c.picture);
  EXPECT_EQ(panes[c.pane].Footer, c.footer);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PanePlacement, testing::ValuesIn(kPaneCases),
                         test_support::NamedBy(&PaneCase::name));

TEST(ScreenLayout, UniformGridsStepByPaneSize) {
  // Column c at L + c·(W/columns), row r at T + r·(2s + g + picture height).
  struct Grid {
    PaneLayout layout;
    int columns, shown;
  };
  // Only layouts with equal panes qualify, because the test derives every position from pane 0 and
  // the column count.
  for (const Grid grid : {Grid{PaneLayout::Quad, 2, 4}, Grid{PaneLayout::Nine, 3, 9},
                          Grid{PaneLayout::Sixteen, 4, 16}}) {
    for (bool details : {true, false}) {
      SCOPED_TRACE(testing::Message() << grid.layout.Number() << " details " << details);
      const ScreenLayout panes = ComputeScreenLayout(1024, 700, grid.layout, details, true);
      const Rect first = panes[0].Header;
      // Measured from the header's top to the footer's bottom, so it includes the strips and gap
      // when details are shown and shrinks to the picture height when they are hidden.
      const int rowHeight = panes[0].Footer.Bottom() - first.Top;
      for (int k = 0; k < grid.shown; ++k) {
        // Panes are numbered row by row: in the nine layout pane 5 is column 5 % 3 = 2 of row 5 /
        // 3 = 1. The column step is the width of pane 0, so neighbouring columns touch.
        EXPECT_EQ(panes[k].Header.Left, first.Left + (k % grid.columns) * first.Width) << k;
        EXPECT_EQ(panes[k].Header.Top, first.Top + (k / grid.columns) * rowHeight) << k;
      }
    }
  }
}

// The large pane has one header and footer where the small panes beside it have two of each, so
// its picture area has to absorb the difference. Comparing the footer bottoms catches a lost
// strip, gap or rounding remainder, with the aspect kept or not.
TEST(ScreenLayout, LargePaneEndsWithTheRowsItCovers) {
  struct Large {
    PaneLayout layout;
    int pane;
    int neighbour;  // a small pane in the second row the large pane covers
  };
  for (const Large large : {Large{PaneLayout::FiveOne, 0, 2}, Large{PaneLayout::Thirteen, 5, 8}}) {
    for (bool maintain : {true, false}) {
      for (bool details : {true, false}) {
        SCOPED_TRACE(testing::Message() << large.layout.Number() << " maintain " << maintain
                                        << " details " << details);
        const ScreenLayout panes = ComputeScreenLayout(1111, 777, large.layout, details, maintain);
        EXPECT_EQ(panes[large.pane].Footer.Bottom(), panes[large.neighbour].Footer.Bottom());
      }
    }
  }
}

TEST(ScreenLayout, SizesNeverNegative) {
  const PaneLayout layouts[] = {PaneLayout::Full, PaneLayout::Quad, PaneLayout::FiveOne,
                                PaneLayout::Six, PaneLayout::Nine, PaneLayout::Ten,
                                PaneLayout::Thirteen, PaneLayout::Sixteen, PaneLayout::PinP};
  struct Size {
    int width, height;
  };
  for (const PaneLayout layout : layouts) {
    // Details stay on, so the strips compete for space. A height of 20 is less than a single
    // header and footer of 17 each, and widths of 5 and 30 leave little or nothing per column.
    // Positions may go negative here; only sizes are limited.
    for (const Size size : {Size{0, 0}, Size{100, 20}, Size{30, 200}, Size{5, 70}}) {
      for (bool maintain : {true, false}) {
        SCOPED_TRACE(testing::Message() << layout.Number() << " " << size.width << "x" << size.height);
        const ScreenLayout panes = ComputeScreenLayout(size.width, size.height, layout, true, maintain);
        for (const PaneGeometry& pane : panes) {
          for (const Rect& r : {pane.Header, pane.Picture, pane.Footer}) {
            EXPECT_GE(r.Width, 0);
            EXPECT_GE(r.Height, 0);
          }
        }
      }
    }
  }
}

}  // namespace
