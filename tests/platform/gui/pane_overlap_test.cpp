// A new picture goes straight into the window where nothing else paints over the pane: widgets
// over it, under it and beside it keep their pixels, and a pane reaching past its parent shows
// only the part inside. Everything is painted before the picture arrives, so that a grab shows
// what the picture's write left. Each case also says which way the picture took (the pane's
// counts): straight into the window, or painted with the paint writing into the backing store.
// The suite runs these offscreen and on a real X server (Xvfb, the xcb platform).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/memory_stream.h"
#include "platform/gui/form.h"
#include "platform/gui/image_view.h"
#include "platform/gui/panel.h"
#include "platform/media/bitmap.h"
#include "platform/media/jpeg_picture.h"
#include "tests/support/case_names.h"

namespace platform {
namespace {

constexpr int kWaitMs = 5000;
const Color kPicture = MakeColor(0, 200, 0);
const Color kBackdrop = MakeColor(0, 0, 255);
const Color kOver = MakeColor(255, 0, 0);
const Color kParent = MakeColor(255, 255, 0);

// The widgets of one case: a backdrop over the whole form, below everything else.
struct Scene {
  Form form;
  Panel* backdrop = nullptr;
  std::vector<Panel*> panels;
  ImageView* pane = nullptr;

  Scene() {
    form.SetClientSize(200, 100);
    backdrop = AddPanel(form, {0, 0, 200, 100}, kBackdrop);
  }
  Panel* AddPanel(Widget& parent, Rect bounds, Color colour) {
    auto* panel = new Panel(&form, &parent);
    panel->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    panel->SetColour(colour);
    panels.push_back(panel);
    return panel;
  }
  ImageView& AddPane(Widget& parent, Rect bounds) {
    pane = new ImageView(&form, &parent);
    pane->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    pane->SetStretch(true);
    return *pane;
  }
};

struct Probe {
  int X, Y;  // in the form's client area
  Color Expected;
};

// How the new picture reaches the window where the toolkit has a backing store.
enum class Way { Straight, PaintedIntoStore, NotShown };

struct OverlapCase {
  const char* Name;
  std::function<void(Scene&)> Build;
  std::vector<Probe> Probes;
  Way Expected;
};

const OverlapCase kOverlapCases[] = {
    {"nothing over the pane",
     [](Scene& s) { s.AddPane(s.form, {20, 10, 80, 60}); },
     {{20, 10, kPicture}, {99, 69, kPicture}, {19, 40, kBackdrop}, {100, 40, kBackdrop}, {60, 70, kBackdrop}},
     Way::Straight},
    {"a sibling stacked above",
     [](Scene& s) {
       s.AddPane(s.form, {20, 10, 80, 60});
       s.AddPanel(s.form, {60, 30, 60, 60}, kOver);
     },
     {{40, 20, kPicture}, {80, 50, kOver}, {110, 80, kOver}},
     Way::PaintedIntoStore},
    {"a hidden sibling stacked above",
     [](Scene& s) {
       s.AddPane(s.form, {20, 10, 80, 60});
       s.AddPanel(s.form, {60, 30, 60, 60}, kOver)->SetVisible(false);
     },
     {{80, 50, kPicture}, {110, 80, kBackdrop}},
     Way::Straight},
    {"a child of the pane",
     [](Scene& s) { s.AddPanel(s.AddPane(s.form, {20, 10, 80, 60}), {10, 10, 20, 20}, kOver); },
     {{35, 25, kOver}, {70, 50, kPicture}},
     Way::PaintedIntoStore},
    {"the pane reaching past its parent",
     [](Scene& s) { s.AddPane(*s.AddPanel(s.form, {20, 10, 80, 60}, kParent), {40, 0, 80, 60}); },
     {{50, 30, kParent}, {80, 30, kPicture}, {110, 30, kBackdrop}},
     Way::PaintedIntoStore},
    {"a sibling of its parent stacked above",
     [](Scene& s) {
       s.AddPane(*s.AddPanel(s.form, {20, 10, 120, 80}, kParent), {0, 0, 120, 70});
       s.AddPanel(s.form, {100, 50, 60, 40}, kOver);
     },
     {{50, 30, kPicture}, {120, 70, kOver}},
     Way::PaintedIntoStore},
    {"a hidden pane",
     [](Scene& s) { s.AddPane(s.form, {20, 10, 80, 60}).SetVisible(false); },
     {{60, 40, kBackdrop}},
     Way::NotShown},
};

JpegPicture SolidPictureFor(Size area) {
  Bitmap solid(64, 48);
  for (int y = 0; y < solid.Height(); ++y)
    for (int x = 0; x < solid.Width(); ++x) solid.SetPixel(x, y, kPicture);
  const std::vector<std::uint8_t> bytes = EncodeJpeg(solid, 95);
  MemoryStream stream;
  stream.Append(bytes.data(), bytes.size());
  JpegPicture picture;
  EXPECT_TRUE(picture.LoadForArea(stream, area));
  return picture;
}

bool Near(Color a, Color b) {
  for (const int shift : {0, 8, 16})
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
  return true;
}

class PaneOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(PaneOverlap, ANewPictureLeavesEveryOtherWidgetsPixels) {
  Scene scene;
  GetParam().Build(scene);
  scene.form.Show();
  ASSERT_TRUE(ProcessEventsUntil(
      [&] {
        for (const Panel* panel : scene.panels)
          if (panel->Visible() && panel->PaintCount() == 0) return false;
        return true;
      },
      kWaitMs))
      << "the window is painted";

  const ImageView::PictureWrites before = scene.pane->Writes();
  scene.pane->ShowJpeg(SolidPictureFor({scene.pane->Width(), scene.pane->Height()}));
  const Bitmap shot = scene.form.Grab();
  const ImageView::PictureWrites after = scene.pane->Writes();
  const int straight = after.Straight - before.Straight;
  const int intoStore = after.PaintedIntoStore - before.PaintedIntoStore;
  const int byToolkit = after.PaintedByToolkit - before.PaintedByToolkit;
  const Way expected = GetParam().Expected;
  if (ImageView::WritesIntoBackingStore()) {
    EXPECT_EQ(straight, expected == Way::Straight ? 1 : 0);
    EXPECT_EQ(intoStore, expected == Way::PaintedIntoStore ? 1 : 0);
    EXPECT_EQ(byToolkit, 0);
  } else if (expected == Way::NotShown) {
    EXPECT_EQ(byToolkit, 0);
  } else {
    EXPECT_GE(byToolkit, 1) << "painted by GDI";
  }
  for (const Probe& probe : GetParam().Probes)
    EXPECT_TRUE(Near(shot.PixelAt(probe.X, probe.Y), probe.Expected))
        << "at (" << probe.X << ", " << probe.Y << "): " << std::hex << shot.PixelAt(probe.X, probe.Y)
        << " instead of " << probe.Expected;
}

INSTANTIATE_TEST_SUITE_P(Scenes, PaneOverlap, ::testing::ValuesIn(kOverlapCases),
                         test_support::NamedBy(&OverlapCase::Name));

}  // namespace
}  // namespace platform
