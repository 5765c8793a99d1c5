/*
 * Checks the two steps that refresh pane captions. The decision turns the kind of details header,
 * the channel, the layout and the panes' cameras into a CaptionRefresh: a set of panes with a name
 * and a footer. The application writes those texts to the strips of the chosen panes. Its tests
 * use a hand-made CaptionRefresh and an in-memory PaneCaptions that counts writes, so a needless
 * repaint shows up as a wrong count.
 */
#include "display/caption_refresh.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <utility>

#include "tests/support/case_names.h"

namespace {

using Cameras = std::array<std::int16_t, kPaneCount>;

// The adjusted date and time differ from the plain ones, so a footer built from the wrong pair
// cannot pass. Only the camera number varies between cases.
ImageDetails Details(std::string number) {
  ImageDetails details;
  details.Number = std::move(number);
  details.Name = "Gate";
  details.Date = "25/12/2003";
  details.Time = "13:05:59";
  details.AdjustedDate = "26/12/2003";
  details.AdjustedTime = "01:05:59";
  return details;
}

PaneSet Panes(std::initializer_list<int> panes) {
  PaneSet set;
  for (int pane : panes) set.set(std::size_t(pane));
  return set;
}

// Both footers put the time before the date. A binary header uses the plain values and a text
// header the adjusted ones.
const std::string kBinaryFooter = "13:05:59 25/12/2003";
const std::string kTextFooter = "01:05:59 26/12/2003";

struct DecisionCase {
  const char* Name;
  DetailsHeaderKind Found;
  PaneLayout Layout;
  int Channel;
  // A shorter list in a case leaves the remaining panes at camera 0.
  Cameras PaneCamera;
  std::string Number;
  PaneSet Expected;
  std::string Footer;
};

void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.Name; }

// In the equal-pane layouts a binary header selects by camera, compared as text: "5" picks panes 1
// and 3, while "05" picks none. In Full, quad and picture in picture the channel decides, which is
// why number "9" still selects a pane there although no pane has that camera.
std::vector<DecisionCase> DecisionCases() {
  const Cameras nine{1, 5, 3, 5, 2, 4, 6, 7, 8, 5, 5};  // panes 9 and 10 lie outside the Nine layout
  return {
      {"binary, Nine: every pane of the camera", DetailsHeaderKind::Binary, PaneLayout::Nine, 0, nine, "5", Panes({1, 3}),
       kBinaryFooter},
      {"binary, Nine: a leading zero matches nothing", DetailsHeaderKind::Binary, PaneLayout::Nine, 0, nine, "05", Panes({}),
       kBinaryFooter},
      {"binary, Six: only the first six panes", DetailsHeaderKind::Binary, PaneLayout::Six, 0, {9, 1, 1, 1, 1, 1, 9}, "9",
       Panes({0}), kBinaryFooter},
      {"binary, Sixteen: negative cameras written with a minus", DetailsHeaderKind::Binary, PaneLayout::Sixteen, 0,
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -3}, "-3", Panes({15}), kBinaryFooter},
      {"binary, quad: the channel's pane", DetailsHeaderKind::Binary, PaneLayout::Quad, 2, {1, 2, 3, 4}, "9", Panes({2}),
       kBinaryFooter},
      {"binary, full", DetailsHeaderKind::Binary, PaneLayout::Full, 0, {4}, "9", Panes({0}), kBinaryFooter},
      {"binary, picture in picture: the small pane", DetailsHeaderKind::Binary, PaneLayout::PinP, 1, {1, 2}, "2",
       Panes({1}), kBinaryFooter},
      {"text, Nine: pane 0 only, whatever the camera", DetailsHeaderKind::Text, PaneLayout::Nine, 0, nine, "5", Panes({0}),
       kTextFooter},
      {"text, quad: the channel's pane", DetailsHeaderKind::Text, PaneLayout::Quad, 3, {1, 2, 3, 4}, "4", Panes({3}),
       kTextFooter},
  };
}

class CaptionDecision : public testing::TestWithParam<DecisionCase> {};

TEST_P(CaptionDecision, PanesAndTexts) {
  const DecisionCase& row = GetParam();
  const CaptionRefresh refresh =
      DecideCaptionRefresh(row.Found, Details(row.Number), row.Channel, row.Layout, row.PaneCamera);
  EXPECT_EQ(refresh.Panes, row.Expected);
  EXPECT_EQ(refresh.Name, "Gate");
  EXPECT_EQ(refresh.Footer, row.Footer);
}

INSTANTIATE_TEST_SUITE_P(DecideCaptionRefresh, CaptionDecision, testing::ValuesIn(DecisionCases()),
                         test_support::NamedBy(&DecisionCase::Name));

// The empty pane set is what matters here; the name and footer are left unchecked.
TEST(DecideCaptionRefresh, NoHeaderChangesNoPane) {
  EXPECT_TRUE(DecideCaptionRefresh(DetailsHeaderKind::None, Details("1"), 0, PaneLayout::Full, Cameras{1}).Panes.none());
}

// Strips as plain texts; counts every write (each write repaints a strip).
class FakeCaptions : public PaneCaptions {
 public:
  std::map<std::pair<Strip, int>, std::string> Texts;
  int Writes = 0;

  bool HasStrip(Strip strip, int pane) const override { return Texts.contains({strip, pane}); }
  const std::string& Caption(Strip strip, int pane) const override { return Texts.at({strip, pane}); }
  void SetCaption(Strip strip, int pane, const std::string& caption) override {
    Texts.at({strip, pane}) = caption;
    ++Writes;
  }
};

using Strip = PaneCaptions::Strip;

struct ApplyCase {
  const char* Name;
  bool DebugDisplay;
  std::string HeaderBefore, FooterBefore;
  std::string HeaderAfter, FooterAfter;
  // Writes expected for one pane, at most one for the header and one for the footer.
  int Writes;
};
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.Name; }

class CaptionApplication : public testing::TestWithParam<ApplyCase> {};

TEST_P(CaptionApplication, WritesOnlyChangedCaptions) {
  const ApplyCase& row = GetParam();
  FakeCaptions captions;
  for (int pane : {1, 3}) {
    captions.Texts[{Strip::Header, pane}] = row.HeaderBefore;
    captions.Texts[{Strip::Footer, pane}] = row.FooterBefore;
  }
  // Pane 0 has a header but is not in the refresh, so its text has to survive.
  captions.Texts[{Strip::Header, 0}] = "untouched";
  const CaptionRefresh refresh{Panes({1, 3}), "Gate", "13:05:59 25/12/2003"};
  ApplyCaptionRefresh(refresh, row.DebugDisplay, captions);
  for (int pane : {1, 3}) {
    EXPECT_EQ(captions.Texts.at({Strip::Header, pane}), row.HeaderAfter);
    EXPECT_EQ(captions.Texts.at({Strip::Footer, pane}), row.FooterAfter);
  }
  EXPECT_EQ(captions.Texts.at({Strip::Header, 0}), "untouched");
  // Two panes are refreshed with the same starting texts, hence twice the count of the row. A
  // header that already reads "Gate" adds nothing, and with the debug display on the header is
  // left alone even though its text differs.
  EXPECT_EQ(captions.Writes, 2 * row.Writes);
}

INSTANTIATE_TEST_SUITE_P(
    ApplyCaptionRefresh, CaptionApplication,
    testing::Values(ApplyCase{"both change", false, "", "", "Gate", "13:05:59 25/12/2003", 2},
                    ApplyCase{"the same name again repaints no header", false, "Gate", "old", "Gate",
                              "13:05:59 25/12/2003", 1},
                    ApplyCase{"nothing changes", false, "Gate", "13:05:59 25/12/2003", "Gate", "13:05:59 25/12/2003",
                              0},
                    ApplyCase{"debug display keeps the statistics line", true, "stats", "old", "stats",
                              "13:05:59 25/12/2003", 1}),
    test_support::NamedBy(&ApplyCase::Name));

// Pane 2 is selected but has only a footer. The missing header must not keep the footer from being
// written.
TEST(ApplyCaptionRefresh, MissingStripsAreSkipped) {
  FakeCaptions captions;
  captions.Texts[{Strip::Footer, 2}] = "";
  ApplyCaptionRefresh({Panes({2}), "Gate", "13:05:59 25/12/2003"}, false, captions);
  EXPECT_EQ(captions.Texts.size(), 1u);
  EXPECT_EQ(captions.Texts.at({Strip::Footer, 2}), "13:05:59 25/12/2003");
}

}  // namespace
