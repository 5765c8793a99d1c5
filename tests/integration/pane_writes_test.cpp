// In every layout the control has, in a window on screen, each picture a pane shows reaches the
// window the quick way (the panes' own counts, ImageView::Writes): where the toolkit has a
// backing store (Qt), written straight into it, or, for the large pane of picture-in-picture,
// under the small one, painted with the paint writing into the backing store itself; never
// through the toolkit's painter. On Windows GDI paints each one. The pictures of the simulated
// unit have restart markers, and each of them is decoded the fast way between the markers.
// The suite runs this offscreen and on a real X server (Xvfb, the xcb platform).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "control/kesh_srv_push.h"
#include "model/enumerations.h"
#include "platform/core/application.h"
#include "platform/gui/form.h"
#include "platform/gui/image_view.h"
#include "platform/media/jpeg_picture.h"
#include "tests/support/case_names.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

using platform::ImageView;

constexpr int kWaitMs = 15000;
constexpr int kPicturesEach = 4;  // measured in each pane, once the window is on screen

struct LayoutCase {
  const char* Name;
  bool Quad;
  MultiScreenEnum Multi;
  int Panes;
  int Covered;  // the pane another pane stands over, or -1
};

const LayoutCase kLayouts[] = {
    {"full", false, MultiScreenEnum::Disabled, 1, -1},
    {"quad", true, MultiScreenEnum::Disabled, 4, -1},
    {"five and one", false, MultiScreenEnum::FiveOne, 6, -1},
    {"six", false, MultiScreenEnum::Six, 6, -1},
    {"nine", false, MultiScreenEnum::Nine, 9, -1},
    {"ten", false, MultiScreenEnum::Ten, 10, -1},
    {"thirteen", false, MultiScreenEnum::Thirteen, 13, -1},
    {"sixteen", false, MultiScreenEnum::Sixteen, 16, -1},
    {"picture in picture", false, MultiScreenEnum::PinP, 2, 0},
};

// Unit first, form second, control last: the control (and its connections) goes first.
struct ShownView {
  unitsim::SimulatedUnit unit{[] {
    unitsim::UnitConfig config;
    config.PicturesPerSecond = 200;
    return config;
  }()};
  platform::Form form;
  TKeshSrvPush control{&form, &form};

  ShownView() {
    unit.Start();
    form.SetClientSize(800, 600);
    control.SetBounds(0, 0, 800, 600);
    control.SetURL("127.0.0.1");
    control.SetWebPort(unit.HttpPort());
  }
  const ImageView& Pane(int i) const { return *control.Data.Panes.ImageDisplay[i]; }
};

struct PaneCounts {
  int Shown = 0;
  ImageView::PictureWrites Writes;
};

std::vector<PaneCounts> CountsOf(const ShownView& view, int panes) {
  std::vector<PaneCounts> counts;
  for (int i = 0; i < panes; ++i) counts.push_back({view.Pane(i).PicturesShown(), view.Pane(i).Writes()});
  return counts;
}

class PaneWrites : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PaneWrites, EveryPictureReachesTheWindowTheQuickWay) {
  const LayoutCase& c = GetParam();
  ShownView view;
  if (c.Quad) {
    view.control.SetQuadMode(true);
    for (int i = 0; i < 4; ++i) view.control.SetQuadCamNum(i, std::uint16_t(i + 1));
  } else if (c.Multi != MultiScreenEnum::Disabled) {
    view.control.SetMultiMode(c.Multi);
    for (int i = 0; i < c.Panes; ++i) view.control.SetCameoCamNum(i, std::uint16_t(i + 1));
  } else {
    view.control.SetFullCamNum(1);
  }
  view.form.Show();
  ASSERT_TRUE(view.control.Connect());
  // Pictures that came before the window was on screen went nowhere: counted from one that went.
  const auto everyPaneHas = [&](const std::vector<PaneCounts>& from, int pictures) {
    for (int i = 0; i < c.Panes; ++i)
      if (view.Pane(i).PicturesShown() < from[std::size_t(i)].Shown + pictures) return false;
    return true;
  };
  ASSERT_TRUE(platform::ProcessEventsUntil(
      [&] {
        for (int i = 0; i < c.Panes; ++i) {
          const ImageView::PictureWrites w = view.Pane(i).Writes();
          if (w.Straight + w.PaintedIntoStore + w.PaintedByToolkit == 0) return false;
        }
        return true;
      },
      kWaitMs))
      << "the window is on screen";
  const std::uint64_t fastDecodesBefore = platform::JpegPicture::FastRestartPictures();
  const std::vector<PaneCounts> before = CountsOf(view, c.Panes);
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return everyPaneHas(before, kPicturesEach); }, kWaitMs));
  const std::vector<PaneCounts> after = CountsOf(view, c.Panes);
  const std::uint64_t fastDecodes = platform::JpegPicture::FastRestartPictures() - fastDecodesBefore;
  view.control.Disconnect();

  int shownInAll = 0;
  for (int i = 0; i < c.Panes; ++i) {
    SCOPED_TRACE("pane " + std::to_string(i));
    const PaneCounts &from = before[std::size_t(i)], &to = after[std::size_t(i)];
    const int shown = to.Shown - from.Shown;
    const int straight = to.Writes.Straight - from.Writes.Straight;
    const int intoStore = to.Writes.PaintedIntoStore - from.Writes.PaintedIntoStore;
    const int byToolkit = to.Writes.PaintedByToolkit - from.Writes.PaintedByToolkit;
    shownInAll += shown;
    if (!ImageView::WritesIntoBackingStore()) {
      EXPECT_GE(byToolkit, shown) << "each picture painted by GDI";
      continue;
    }
    EXPECT_EQ(byToolkit, 0) << "nothing painted through the toolkit's painter";
    if (i == c.Covered) {
      EXPECT_EQ(straight, 0) << "another pane stands over it";
      EXPECT_GE(intoStore, shown) << "each picture painted into the backing store";
    } else {
      EXPECT_EQ(straight, shown) << "each picture written straight into the window";
    }
  }
  // Each picture shown was decoded the fast way, but for one a channel decoded before the count.
  if (platform::JpegPicture::FastRestartsBuilt()) {
    EXPECT_GE(fastDecodes + 4, std::uint64_t(shownInAll)) << "the unit's pictures have a restart marker every row";
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PaneWrites, ::testing::ValuesIn(kLayouts), test_support::NamedBy(&LayoutCase::Name));

}  // namespace
