#include "display/pane_fit.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/image_view.h"
#include "platform/media/bitmap.h"

namespace {

platform::MemoryStream PictureStream(int width, int height) {
  const std::vector<std::uint8_t> bytes = platform::EncodeJpeg(platform::Bitmap(width, height), 90);
  platform::MemoryStream stream;
  stream.Append(bytes.data(), bytes.size());
  return stream;
}

// One camera in a large and a small pane (the FiveOne layout's kind): one decode at the large
// pane's scale, whatever the size of a pane the picture does not go to.
TEST(DecodeForPanes, DecodesOnceAtTheScaleOfTheLargestPane) {
  platform::ImageView large(nullptr, nullptr), small(nullptr, nullptr), other(nullptr, nullptr);
  large.SetBounds(0, 0, 400, 260);
  small.SetBounds(0, 0, 178, 116);
  other.SetBounds(0, 0, 90, 60);
  for (platform::ImageView* view : {&large, &small, &other}) view->ShowBitmap(platform::Bitmap(1, 1));
  PaneViews views;
  views.ImageDisplay[0] = &large;
  views.ImageDisplay[3] = &small;
  views.ImageDisplay[5] = &other;
  const PaneSet panes = PaneSet().set(0).set(3);
  EXPECT_EQ(LargestPaneArea(views, panes), (platform::Size{400, 260}));

  platform::JpegPicture picture;
  ASSERT_TRUE(DecodeForPanes(picture, PictureStream(704, 576), views, panes, {}));
  EXPECT_EQ(picture.ScreenPixels().Size(), (platform::Size{352, 288})) << "pane 5 (90 x 60) shows another camera";

  // A resize is seen by the next picture.
  large.SetBounds(0, 0, 800, 520);
  large.ShowBitmap(platform::Bitmap(1, 1));
  ASSERT_TRUE(DecodeForPanes(picture, PictureStream(704, 576), views, panes, {}));
  EXPECT_EQ(picture.ScreenPixels().Size(), (platform::Size{704, 576}));

  const platform::MemoryStream broken = PictureStream(16, 16);
  platform::MemoryStream cut;
  cut.Append(broken.Data(), 40);
  EXPECT_FALSE(DecodeForPanes(picture, cut, views, panes, {}));
  EXPECT_EQ(picture.ScreenPixels().Size(), (platform::Size{704, 576})) << "a failed decode leaves the picture";
}

}  // namespace
