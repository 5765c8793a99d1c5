// Pictures decoded for their pane (reduced by libjpeg, scaled by the view as it writes them into
// the window) against the way panes were painted from the whole picture: a whole decode and a
// nearest-neighbour stretch of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/memory_stream.h"
#include "platform/gui/form.h"
#include "platform/gui/image_view.h"
#include "platform/gui/panel.h"
#include "platform/media/bitmap.h"
#include "platform/media/jpeg_picture.h"
#include "platform/media/screen_image.h"
#include "tests/support/case_names.h"

namespace platform {
namespace {

constexpr int kPictureWidth = 704, kPictureHeight = 576;

// Whether the view writes the pane's pixels with its own scaler; on Windows GDI stretches them,
// with a sampling of its own.
#if defined(_WIN32)
constexpr bool kViewScalesItself = false;
#else
constexpr bool kViewScalesItself = true;
#endif

// Camera-like but smooth enough for sampling differences to stay small: gradients, soft
// shapes and a little fine detail.
std::vector<std::uint8_t> PictureBytes() {
  Bitmap bitmap(kPictureWidth, kPictureHeight);
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      const double wave = std::sin(x / 37.0) * std::cos(y / 23.0);
      bitmap.SetPixel(x, y, MakeColor(x * 255 / kPictureWidth, int(128 + 100 * wave), y * 255 / kPictureHeight));
    }
  return EncodeJpeg(bitmap, JpegPicture::kDefaultQuality);
}

// Each pane pixel the picture's pixel under its centre.
template <typename PixelAt>
Bitmap Stretched(int pictureWidth, int pictureHeight, const PixelAt& pixelAt, int width, int height) {
  Bitmap out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out.SetPixel(x, y,
                   pixelAt(int(std::int64_t(2 * x + 1) * pictureWidth / (2 * width)),
                           int(std::int64_t(2 * y + 1) * pictureHeight / (2 * height))));
  return out;
}

// The pane as painted before: the whole picture stretched.
Bitmap StretchedWhole(const Bitmap& whole, int width, int height) {
  return Stretched(whole.Width(), whole.Height(), [&](int x, int y) { return whole.PixelAt(x, y); }, width, height);
}

// The pixels decoded for the pane, stretched as the view's scaler does.
Bitmap StretchedScreen(const ScreenImage& decoded, int width, int height) {
  const auto pixelAt = [&](int x, int y) {
    const std::uint32_t p = decoded.Pixels()[std::size_t(y) * std::size_t(decoded.BytesPerLine() / 4) + std::size_t(x)];
    return MakeColor(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
  };
  return Stretched(decoded.Width(), decoded.Height(), pixelAt, width, height);
}

struct Difference {
  double Mean = 0;  // over every channel of every pixel
  int Largest = 0;
};

Difference Compare(const Bitmap& a, const Bitmap& b) {
  Difference d;
  std::int64_t sum = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const Color p = a.PixelAt(x, y), q = b.PixelAt(x, y);
      for (const int shift : {0, 8, 16}) {
        const int delta = std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        sum += delta;
        d.Largest = std::max(d.Largest, delta);
      }
    }
  d.Mean = double(sum) / (3.0 * a.Width() * a.Height());
  return d;
}

struct PaneCase {
  const char* Name;
  int Width, Height;
  int Reduction;     // what libjpeg is asked for
  double MostMean;   // 0: pixel for pixel
  int MostLargest;
};

const PaneCase kPaneCases[] = {
    {"pane of the picture's size", 704, 576, 1, 0, 0},
    {"full pane 800 x 520", 800, 520, 1, 2.0, 16},
    {"quad pane 400 x 260", 400, 260, 2, 2.0, 16},
    {"sixteen pane 178 x 116", 178, 116, 4, 2.5, 20},
    {"an eighth exactly", 88, 72, 8, 2.0, 12},
};

class PanePicture : public ::testing::TestWithParam<PaneCase> {};

TEST_P(PanePicture, MatchesTheStretchedWholePictureWithinTheScalersError) {
  const PaneCase& pane = GetParam();
  const std::vector<std::uint8_t> bytes = PictureBytes();
  MemoryStream stream;
  stream.Append(bytes.data(), bytes.size());
  JpegPicture whole;
  ASSERT_TRUE(whole.LoadFromBytes(bytes.data(), bytes.size()));
  JpegPicture fitted;
  ASSERT_TRUE(fitted.LoadForArea(stream, {pane.Width, pane.Height}));
  EXPECT_EQ(JpegPicture::ReductionFor({kPictureWidth, kPictureHeight}, {pane.Width, pane.Height}), pane.Reduction);
  EXPECT_EQ(fitted.ScreenPixels().Width(), (kPictureWidth + pane.Reduction - 1) / pane.Reduction);
  EXPECT_EQ(fitted.Width(), kPictureWidth) << "the picture's own size";

  // In a window on screen, off its corner, as in the viewer: written into the window's pixels.
  Form form;
  form.SetClientSize(pane.Width + 9, pane.Height + 26);
  ImageView view(&form, &form);
  view.SetStretch(true);
  view.SetBounds(5, 3, pane.Width, pane.Height);
  Panel below(&form, &form);
  below.SetBounds(0, pane.Height + 6, pane.Width + 9, 17);
  form.Show();
  ASSERT_TRUE(ProcessEventsUntil([&] { return below.PaintCount() > 0; }, 5000)) << "the window is on screen";
  view.ShowJpeg(fitted);
  EXPECT_EQ(view.AreaSize(), (Size{pane.Width, pane.Height}));
  const Bitmap shot = view.Grab();
  if (ImageView::WritesIntoBackingStore()) {
    EXPECT_EQ(view.Writes().Straight, 1) << "written straight into the window";
    EXPECT_EQ(view.Writes().PaintedByToolkit, 0);
  }
  ASSERT_EQ(shot.Width(), pane.Width);
  ASSERT_EQ(shot.Height(), pane.Height);
  if (kViewScalesItself) {
    EXPECT_EQ(Compare(shot, StretchedScreen(fitted.ScreenPixels(), pane.Width, pane.Height)).Largest, 0)
        << "each pixel the decoded one under its centre, in the pane's place";
  }
  const Difference d = Compare(shot, StretchedWhole(whole.Decoded(), pane.Width, pane.Height));
  EXPECT_LE(d.Mean, pane.MostMean);
  EXPECT_LE(d.Largest, pane.MostLargest);
  EXPECT_EQ(Compare(fitted.Decoded(), whole.Decoded()).Largest, 0) << "the whole picture, decoded when asked";
}

INSTANTIATE_TEST_SUITE_P(Panes, PanePicture, ::testing::ValuesIn(kPaneCases),
                         test_support::NamedBy(&PaneCase::Name));

TEST(PanePicture, ReductionKeepsSevenEighthsOfTheAreaInEachDirection) {
  const Size picture{704, 576};
  EXPECT_EQ(JpegPicture::ReductionFor(picture, {400, 260}), 2) << "352 x 288 for a 400 x 260 pane";
  EXPECT_EQ(JpegPicture::ReductionFor(picture, {403, 260}), 1) << "352 is less than 7/8 of 403";
  EXPECT_EQ(JpegPicture::ReductionFor(picture, {200, 330}), 1) << "each direction on its own";
  EXPECT_EQ(JpegPicture::ReductionFor(picture, {0, 0}), 8);
  EXPECT_EQ(JpegPicture::ReductionFor({705, 577}, {101, 83}), 8) << "reduced sizes round up, as libjpeg's";
}

// The decoder writes the pixels again once no view holds them, never while one does.
TEST(PanePicture, AViewKeepsItsPicturesPixelsWhileLaterOnesAreDecoded) {
  const std::vector<std::uint8_t> bytes = PictureBytes();
  MemoryStream stream;
  stream.Append(bytes.data(), bytes.size());
  JpegPicture decoder;
  ASSERT_TRUE(decoder.LoadForArea(stream, {400, 260}));
  const JpegPicture shown = decoder;
  const std::uint32_t* held = shown.ScreenPixels().Pixels();
  const std::uint32_t first = held[0];
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(decoder.LoadForArea(stream, {400, 260}));
    EXPECT_NE(decoder.ScreenPixels().Pixels(), held);
  }
  EXPECT_EQ(held[0], first);
}

}  // namespace
}  // namespace platform
