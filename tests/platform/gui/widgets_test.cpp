/*
 * Exercises the widgets one behaviour at a time: when panels repaint, how a view draws and holds
 * its picture, who deletes whom, what visibility means, and how menu items and timers call their
 * handlers. Painting is checked in two ways, by comparing paint counts around a change while
 * events are pumped, and by grabbing a widget and reading its pixels. Handlers are mostly called
 * directly, without real input, so those tests need no event loop.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/application.h"
#include "platform/core/timer.h"
#include "platform/gui/custom_control.h"
#include "platform/gui/form.h"
#include "platform/gui/image_view.h"
#include "platform/gui/panel.h"
#include "platform/gui/popup_menu.h"
#include "tests/support/case_names.h"

namespace platform {
namespace {

constexpr int kWaitMs = 5000;

TEST(PanelPainting, UnchangedCaptionOrColourCausesNoRepaint) {
  Form form;
  form.SetClientSize(200, 100);
  Panel steady(&form, &form);
  steady.SetBounds(0, 0, 200, 17);
  steady.SetCaption("Camera 1");
  Panel changing(&form, &form);  // repaints in the same pass as any other dirty panel
  changing.SetBounds(0, 50, 200, 17);
  form.Show();
  ASSERT_TRUE(ProcessEventsUntil([&] { return steady.PaintCount() > 0 && changing.PaintCount() > 0; }, kWaitMs));

  // Read after the first paint, so that the paints caused by showing the form are not counted
  // below.
  const int steadyPaints = steady.PaintCount();
  const int changingPaints = changing.PaintCount();
  steady.SetCaption("Camera 1");
  steady.SetColour(steady.Colour());
  changing.SetCaption("changed");
  ASSERT_TRUE(ProcessEventsUntil([&] { return changing.PaintCount() > changingPaints; }, kWaitMs));
  EXPECT_EQ(steady.PaintCount(), steadyPaints);

  // A real change must still repaint, which shows that the count above did not stand still for
  // want of painting.
  steady.SetCaption("Camera 2");
  EXPECT_TRUE(ProcessEventsUntil([&] { return steady.PaintCount() > steadyPaints; }, kWaitMs));
}

TEST(PanelPainting, GrabShowsBackgroundColour) {
  Panel panel(nullptr, nullptr);
  panel.SetBounds(0, 0, 40, 17);
  panel.SetColour(MakeColor(10, 200, 30));
  // The panel has no parent and is not shown by the test, so Grab alone has to get it painted.
  const Bitmap shot = panel.Grab();
  ASSERT_EQ(shot.Width(), 40);
  EXPECT_EQ(shot.PixelAt(1, 1), MakeColor(10, 200, 30));
}

// A 2 x 2 picture: red left column, blue right column.
Bitmap RedBlue() {
  Bitmap b(2, 2);
  for (int y = 0; y < 2; ++y) {
    b.SetPixel(0, y, kRed);
    b.SetPixel(1, y, MakeColor(0, 0, 255));
  }
  return b;
}

struct PaintedPixel {
  const char* Name;
  bool Stretch;
  int X, Y;
  Color Expected;
};

// The view is 40 x 20 and the picture 2 x 2. Stretched, each picture column covers 20 view
// columns, so x 5 falls in the red one and x 35 in the blue one. At natural size the picture
// covers only x 0 and 1.
const PaintedPixel kPaintedPixels[] = {
    {"stretched left half is red", true, 5, 15, kRed},
    {"stretched right half is blue", true, 35, 15, MakeColor(0, 0, 255)},
    {"natural size keeps the blue pixel at x 1", false, 1, 1, MakeColor(0, 0, 255)},
};

class ImageViewPaintedPixel : public ::testing::TestWithParam<PaintedPixel> {};

TEST_P(ImageViewPaintedPixel, PictureIsDrawnStretchedOrAtNaturalSize) {
  ImageView view(nullptr, nullptr);
  view.SetBounds(0, 0, 40, 20);
  view.SetStretch(GetParam().Stretch);
  view.ShowBitmap(RedBlue());
  const Bitmap shot = view.Grab();
  ASSERT_EQ(shot.Width(), 40);
  ASSERT_EQ(shot.Height(), 20);
  EXPECT_EQ(shot.PixelAt(GetParam().X, GetParam().Y), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Pixels, ImageViewPaintedPixel, ::testing::ValuesIn(kPaintedPixels),
                         test_support::NamedBy(&PaintedPixel::Name));

// A held JPEG picture's scaled form is kept between paints: it must follow a new size and a
// new picture.
TEST(ImageViewPainting, JpegPictureFollowsResizeAndReplacement) {
  ImageView view(nullptr, nullptr);
  view.SetStretch(true);
  view.SetBounds(0, 0, 40, 20);
  JpegPicture redBlue;
  redBlue.Assign(RedBlue());
  view.ShowJpeg(redBlue);
  EXPECT_EQ(view.Grab().PixelAt(35, 15), MakeColor(0, 0, 255));

  // The same x changes side with the width: 35 is past the middle of 40 but before the middle of
  // 80. A scaled copy left over from the old width would still give blue there.
  view.SetBounds(0, 0, 80, 20);
  const Bitmap wider = view.Grab();
  EXPECT_EQ(wider.PixelAt(35, 15), kRed) << "scaled again for the new width";
  EXPECT_EQ(wider.PixelAt(75, 15), MakeColor(0, 0, 255));

  Bitmap white(2, 1);
  white.SetPixel(0, 0, kWhite);
  white.SetPixel(1, 0, kWhite);
  JpegPicture next;
  next.Assign(white);
  view.ShowJpeg(next);
  EXPECT_EQ(view.Grab().PixelAt(5, 5), kWhite) << "a new picture replaces the scaled one";
}

TEST(ImageViewPicture, HoldsJpegSharingPixelsAndTurnsItIntoBitmapForEditing) {
  ImageView view(nullptr, nullptr);
  view.SetBounds(0, 0, 8, 6);
  EXPECT_EQ(view.HeldKind(), ImageView::PictureKind::None);
  EXPECT_TRUE(view.HeldPixels().Empty());

  JpegPicture picture;
  picture.Assign(RedBlue());
  view.ShowJpeg(picture);
  // The same picture again: PicturesShown counts the calls, not the distinct pictures.
  view.ShowJpeg(picture);
  EXPECT_EQ(view.PicturesShown(), 2);
  EXPECT_EQ(view.HeldKind(), ImageView::PictureKind::Jpeg);
  ASSERT_NE(view.HeldJpeg(), nullptr);
  // Compares the addresses of the pixel data, so even an identical copy would fail.
  EXPECT_EQ(view.HeldPixels().Pixels(), picture.Decoded().Pixels()) << "no pixel copy";

  // From here the view holds a bitmap of its own: HeldJpeg gives null, and writes must not reach
  // the pixels shared with picture.
  Bitmap& editable = view.EditBitmap();
  EXPECT_EQ(view.HeldKind(), ImageView::PictureKind::Bitmap);
  EXPECT_EQ(view.HeldJpeg(), nullptr);
  editable.SetPixel(0, 0, kWhite);
  EXPECT_EQ(picture.Decoded().PixelAt(0, 0), kRed) << "editing leaves the caller's picture alone";

  view.ClearPicture();
  // With no picture held, EditBitmap makes a bitmap of the view's own size, 8 x 6.
  const Bitmap& fresh = view.EditBitmap();
  EXPECT_EQ(fresh.Width(), 8);
  EXPECT_EQ(fresh.Height(), 6);
}

TEST(ImageViewInput, ClicksReachTheirHandlers) {
  ImageView view(nullptr, nullptr);
  int clicks = 0, doubleClicks = 0;
  // The comparison adds 1 only when the sender is this view, so a wrong sender leaves the count
  // short.
  view.OnClick = [&](ImageView& sender) { clicks += &sender == &view; };
  view.OnDoubleClick = [&](ImageView& sender) { doubleClicks += &sender == &view; };
  view.Click();
  view.DoubleClick();
  view.DoubleClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubleClicks, 2);
}

// Sets the caller's flag when it is destroyed. The flag is held by reference and must outlive the
// panel.
class NoticedPanel : public Panel {
 public:
  NoticedPanel(Component* owner, Widget* parent, bool& deleted) : Panel(owner, parent), deleted_(deleted) {}
  ~NoticedPanel() override { deleted_ = true; }

 private:
  bool& deleted_;
};

TEST(WidgetOwnership, OwnerDeletesOwnedWidgetsOnceAndParentSparesForeignChildren) {
  bool ownedDeleted = false, foreignDeleted = false;
  auto owner = std::make_unique<Component>();
  auto* control = new CustomControl(owner.get(), nullptr);
  new NoticedPanel(control, control, ownedDeleted);  // owned and parented by the control
  auto foreign = std::make_unique<NoticedPanel>(nullptr, control, foreignDeleted);
  foreign->SetBounds(0, 0, 30, 10);
  foreign->SetColour(kRed);
  // Only control counts here: the first panel belongs to control, and foreign has no owner.
  EXPECT_EQ(owner->OwnedCount(), 1);

  // Deletes control, which deletes the panel it owns. The foreign panel is only a child and
  // belongs to the unique_ptr, so deleting it here as well would free it twice.
  owner.reset();
  EXPECT_TRUE(ownedDeleted);
  EXPECT_FALSE(foreignDeleted);
  // The foreign panel's window survived its parent and still draws.
  EXPECT_EQ(foreign->Grab().PixelAt(2, 2), kRed);
  EXPECT_TRUE(foreign->Visible());
  foreign.reset();
  EXPECT_TRUE(foreignDeleted);
}

TEST(WidgetState, VisibleIsTheWidgetsOwnFlag) {
  Form form;
  Panel panel(&form, &form);
  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(panel.Visible()) << "true even while the parent is hidden";
  panel.SetVisible(false);
  // Showing the form must not turn on a panel that was hidden by its own flag.
  form.Show();
  EXPECT_FALSE(panel.Visible());
  form.Close();
  EXPECT_FALSE(form.Visible());
}

TEST(PopupMenuItems, PrepareToOpenRunsOnPopupAndItemsKeepOrder) {
  PopupMenu menu(nullptr);
  int saves = 0;
  menu.AddItem("Display Details");
  menu.AddItem("-");
  MenuItem& save = menu.AddItem("Save", [&] { ++saves; });
  // PrepareToOpen runs this handler, which is why the click further down finds Save disabled.
  menu.OnPopup = [&] { save.SetEnabled(false); };
  menu.PrepareToOpen();
  ASSERT_EQ(menu.Count(), 3);
  EXPECT_TRUE(menu.Item(1).IsSeparator());
  // Compares addresses: the reference AddItem returned must still be the item in the menu.
  EXPECT_EQ(menu.FindItem("Save"), &save);
  EXPECT_EQ(menu.FindItem("Missing"), nullptr);
  save.Click();
  EXPECT_EQ(saves, 0) << "a disabled item does nothing";
}

TEST(TimerTicks, EnabledTimerTicksOnGuiThreadAndFireRunsHandler) {
  Timer timer(nullptr);
  int ticks = 0;
  // True adds 1 and false 0, so a tick on another thread is not counted.
  timer.OnTimer = [&] { ticks += IsGuiThread(); };
  timer.Fire();
  EXPECT_EQ(ticks, 1);
  // The timer is expected to be enabled after this without a SetEnabled call.
  timer.SetInterval(1);
  EXPECT_TRUE(timer.Enabled());
  // One tick came from Fire, so at least two more must come from the running timer.
  EXPECT_TRUE(ProcessEventsUntil([&] { return ticks >= 3; }, kWaitMs));
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Enabled());
}

}  // namespace
}  // namespace platform
