/*
 * Checks that a picture decoded on a worker thread reaches a view on the GUI thread. The worker
 * makes a synchronised call, the wake hook posts message 0 to the control, and the control's
 * window procedure then runs the waiting calls, which show the picture. The test pumps events
 * meanwhile and finally reads a pixel back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/application.h"
#include "platform/core/thread.h"
#include "platform/gui/custom_control.h"
#include "platform/gui/image_view.h"
#include "platform/media/jpeg_picture.h"

namespace platform {
namespace {

constexpr int kWaitMs = 5000;
const Color kGreen = MakeColor(0, 200, 0);

// Decodes a picture on its own thread and hands it to the view through a synchronised call, as a
// display thread does with each picture of a stream.
class DecodingThread : public Thread {
 public:
  DecodingThread(std::vector<std::uint8_t> bytes, ImageView& view) : Thread(false), bytes_(std::move(bytes)), view_(view) {
    // Comes last, once bytes_ and view_ are set, because Execute reads both.
    AfterConstruction();
  }
  bool decoded = false;
  bool shownOnGuiThread = false;

 protected:
  void Execute() override {
    JpegPicture picture;
    decoded = picture.LoadFromBytes(bytes_.data(), bytes_.size());
    // The lambda borrows the local picture by reference, so Execute must not go past this call
    // before it has run.
    Synchronise([&] {
      shownOnGuiThread = IsGuiThread();
      view_.ShowJpeg(picture);
    });
  }

 private:
  std::vector<std::uint8_t> bytes_;
  ImageView& view_;
};

TEST(PictureHandoff, DisplayThreadPictureReachesTheViewOnTheGuiThreadThroughTheWakeMessage) {
  CustomControl control(nullptr, nullptr);
  control.SetBounds(0, 0, 64, 48);
  int wakes = 0;
  control.SetWindowProc([&](Message& m) {
    if (m.Number != 0) return control.DefaultWindowProc(m);
    ++wakes;
    RunSynchronisedCalls();
  });
  // The handle is captured by value, so the hook itself reads nothing from the control.
  const WakeMainThreadHook wake([handle = control.PostHandle()] { CustomControl::PostMessage(handle, 0); });
  ImageView view(&control, &control);
  view.SetBounds(0, 0, 64, 48);
  view.SetStretch(true);

  Bitmap green(16, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) green.SetPixel(x, y, kGreen);
  DecodingThread thread(EncodeJpeg(green, 95), view);
  ASSERT_TRUE(ProcessEventsUntil([&] { return thread.Finished(); }, kWaitMs));
  thread.WaitFor();

  EXPECT_TRUE(thread.decoded);
  EXPECT_TRUE(thread.shownOnGuiThread);
  EXPECT_GE(wakes, 1) << "the call ran from the control's window procedure";
  EXPECT_EQ(view.PicturesShown(), 1);
  // The centre of the 64 x 48 view; the ranges below allow for JPEG loss.
  const Color shown = control.Grab().PixelAt(32, 24);
  EXPECT_NEAR(GreenOf(shown), 200, 8);
  EXPECT_LE(RedOf(shown) + BlueOf(shown), 16);
}

}  // namespace
}  // namespace platform
