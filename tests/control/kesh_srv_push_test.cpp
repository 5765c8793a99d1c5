/*
 * Drives a viewer control, built with a null argument throughout, through its setters, its public
 * Data record and its captured debug lines. The first group compares a freshly built control with
 * expected defaults and construction traces. The wake-up group starts a worker thread whose
 * synchronised call has to be run from the GUI side, so the order of event processing and WaitFor
 * decides what each test proves. The layout tests set bounds and mode, call UpdateControl and
 * compare sixteen panes with ComputeScreenLayout. The paint test goes one step further and
 * inspects the pixels the panes hold.
 */
#include "control/kesh_srv_push.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "control/screen_layout.h"
#include "platform/core/application.h"
#include "platform/core/debug_output.h"
#include "platform/core/thread.h"
#include "platform/gui/canvas.h"
#include "platform/gui/image_view.h"
#include "platform/gui/panel.h"
#include "platform/gui/popup_menu.h"

namespace {

struct Default {
  const char* name;
  // Enums and other results that are not compared as plain integers are cast inside the lambda, so
  // one int-valued signature serves the whole table.
  std::function<int(const TKeshSrvPush&)> get;
  int expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure
// in place of a raw dump of the struct's bytes.
void PrintTo(const Default& d, std::ostream* os) { *os << d.name; }

// Each row becomes one test on its own new control. The name also ends up in the test's name, so
// it has to be unique and free of spaces.
const Default kDefaults[] = {
      {"WebPort", [](auto& c) { return c.GetWebPort(); }, 80},
      {"FullCamNum", [](auto& c) { return c.GetFullCamNum(); }, 1},
      {"Resolution", [](auto& c) { return int(c.GetResolution()); }, int(ResolutionEnum::High)},
      {"QuadMode", [](auto& c) { return int(c.GetQuadMode()); }, 0},
      {"DisplayDetails", [](auto& c) { return int(c.GetDisplayDetails()); }, 1},
      {"PlaybackMode", [](auto& c) { return int(c.GetPlaybackMode()); }, 0},
      {"Quad1CamNum", [](auto& c) { return c.GetQuad1CamNum(); }, 1},
      {"Quad2CamNum", [](auto& c) { return c.GetQuad2CamNum(); }, 2},
      {"Quad3CamNum", [](auto& c) { return c.GetQuad3CamNum(); }, 3},
      {"Quad4CamNum", [](auto& c) { return c.GetQuad4CamNum(); }, 4},
      {"PlayCamNum", [](auto& c) { return c.GetPlayCamNum(); }, 1},
      {"Cameo1CamNum", [](auto& c) { return c.GetCameo1CamNum(); }, 1},
      {"Cameo7CamNum", [](auto& c) { return c.GetCameo7CamNum(); }, 7},
      {"Cameo16CamNum", [](auto& c) { return c.GetCameo16CamNum(); }, 16},
      {"CGIType", [](auto& c) { return int(c.GetCGIType()); }, int(CGITypeEnum::QUILLON)},
      {"PlayControl", [](auto& c) { return int(c.GetPlayControl()); }, int(PlayControlEnum::STOP)},
      {"TextEnable", [](auto& c) { return int(c.GetTextEnable()); }, 0},
      {"MultiScreenMode", [](auto& c) { return int(c.GetMultiMode()); },
       int(MultiScreenEnum::Disabled)},
      {"SelectedQuadrant", [](auto& c) { return c.GetSelectedQuadrant(); }, 0},
      {"MaxCam", [](auto& c) { return c.GetMaxCam(); }, 16},
      {"CurrentScreenMode", [](auto& c) { return int(c.GetScreenMode()); },
       int(ScreenModeEnum::Normal)},
};

class PropertyDefault : public testing::TestWithParam<Default> {};

TEST_P(PropertyDefault, IsTheDocumentedOne) {
  TKeshSrvPush control(nullptr);
  EXPECT_EQ(GetParam().get(control), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(TKeshSrvPushConstruction, PropertyDefault, testing::ValuesIn(kDefaults),
                         [](const testing::TestParamInfo<Default>& info) { return std::string(info.param.name); });

TEST(TKeshSrvPushConstruction, TextAndCameoDefaults) {
  TKeshSrvPush control(nullptr);
  // The index is zero-based while cameras count from 1, so index 15 has to give camera 16. The
  // loop covers the cameo numbers that have no row in the table above.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(control.GetCameoCamNum(i), i + 1) << i;
  EXPECT_EQ(control.GetURL(), "");
  EXPECT_EQ(control.GetConnectionStatus(), "");
  EXPECT_EQ(control.GetDisplayText(), "");
}

TEST(TKeshSrvPushConstruction, RecordPanesAndMenu) {
  TKeshSrvPush control(nullptr);
  const TConnectionRecord& record = control.Data;
  EXPECT_TRUE(record.TraceEnabled);
  EXPECT_FALSE(record.DebugDisplay);
  EXPECT_EQ(record.ClientExists, 0);
  EXPECT_EQ(record.Credentials, "");
  EXPECT_EQ(record.AVIWriter, nullptr);

  // The menu of pane 0 is the reference for the loop below. Comparing pointers requires one menu
  // shared by all sixteen panes, not sixteen menus with equal items.
  platform::PopupMenu* menu = record.Panes.ImageDisplay[0]->GetPopupMenu();
  ASSERT_NE(menu, nullptr);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    for (platform::Panel* strip : {record.Panes.ImageHeader[i], record.Panes.ImageFooter[i]}) {
      ASSERT_NE(strip, nullptr);
      EXPECT_EQ(strip->Height(), 17);
      EXPECT_FALSE(strip->Visible());
      EXPECT_EQ(strip->GetFont().Name, "Arial");
      EXPECT_EQ(strip->GetFont().PointSize, 8);
      EXPECT_EQ(strip->GetFont().CharacterSet, platform::Charset::Ansi);
    }
    ASSERT_NE(record.Panes.ImageDisplay[i], nullptr);
    EXPECT_TRUE(record.Panes.ImageDisplay[i]->Stretch());
    EXPECT_FALSE(record.Panes.ImageDisplay[i]->Visible());
    EXPECT_EQ(record.Panes.ImageDisplay[i]->GetPopupMenu(), menu);
  }

  struct Item {
    const char* caption;
    bool enabled, checked;
  };
  // The flags in the "-" rows are never compared, because the loop moves on from a separator once
  // its caption has matched.
  const Item items[] = {{"Display Details", true, true}, {"Maintain Aspect", true, true},
                        {"-", true, false},              {"Restore", false, false},
                        {"Full", false, false},          {"Quad", false, false},
                        {"Multi", false, false},         {"-", true, false},
                        {"Save Image", true, false},     {"Save AVI", true, false},
                        {"Stop AVI", true, false}};
  // Stops the test on a wrong count, so the loop never asks the menu for an item past its end.
  ASSERT_EQ(menu->Count(), 11);
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(items[i].caption);
    EXPECT_EQ(menu->Item(i).Caption(), items[i].caption);
    if (menu->Item(i).IsSeparator()) continue;
    EXPECT_EQ(menu->Item(i).Enabled(), items[i].enabled);
    EXPECT_EQ(menu->Item(i).Checked(), items[i].checked);
  }
}

// The capture opens before construction so that it sees the constructor's line. The control lives
// on the heap so that delete can end its life while the capture is still open.
TEST(TKeshSrvPushConstruction, TraceLinesInOrderEvenWithTracingOff) {
  platform::DebugCapture capture;
  auto* control = new TKeshSrvPush(nullptr);
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{"TKeshSrvPush::TKeshSrvPush"});

  capture.Clear();
  // Tracing goes off before the delete, yet the complete list is still expected: the destructor's
  // lines must not depend on TraceEnabled.
  control->Data.TraceEnabled = false;
  delete control;
  std::vector<std::string> expected{"TKeshSrvPush::~TKeshSrvPush"};
  // Deletion is traced pane by pane, header, footer, then picture. With the opening line and the
  // three closing ones that makes 1 + 16 * 3 + 3 = 52 lines, compared in exact order.
  for (int i = 0; i < 16; ++i) {
    expected.push_back("TKeshSrvPush::~TKeshSrvPush ImageHeader Deleted");
    expected.push_back("TKeshSrvPush::~TKeshSrvPush ImageFooter Deleted");
    expected.push_back("TKeshSrvPush::~TKeshSrvPush ImageDisplay Deleted");
  }
  expected.push_back("TKeshSrvPush::~TKeshSrvPush ConnectionTimer Deleted");
  expected.push_back("TKeshSrvPush::~TKeshSrvPush DebugTimer Deleted");
  expected.push_back("TKeshSrvPush::~TKeshSrvPush Finished");
  EXPECT_EQ(capture.Lines(), expected);
}

TEST(TKeshSrvPushConstruction, UpdateControlTracesOnlyWhileTracing) {
  TKeshSrvPush control(nullptr);
  // Opened after construction, so the constructor's line is not in it. The Clear further down
  // matters just as much, since the final check wants no lines at all.
  platform::DebugCapture capture;
  control.UpdateControl();
  EXPECT_TRUE(capture.Contains("TKeshSrvPush::UpdateControl"));
  capture.Clear();
  control.Data.TraceEnabled = false;
  control.UpdateControl();
  control.Paint();
  EXPECT_TRUE(capture.Lines().empty());
}

// The record's counters are per interval and narrow; the control's totals keep counting past
// them, and only its reset sets them to 0.
TEST(TKeshSrvPushCounters, ResetAddsTheRecordCountersToTheTotals) {
  TKeshSrvPush control(nullptr);
  ChannelCounters& counters = control.Data.Counters;
  for (int round = 0; round < 3; ++round) {
    // Three rounds of 60000 make 180000, more than 16 bits can hold, and three rounds of
    // 4000000000 bytes pass the 32-bit limit. Totals kept in types as narrow as that would come
    // out wrong.
    counters.FoundCount[2] = 60000;
    counters.DroppedCount[2] = 1;
    counters.DisplayedCount[2] = 59999;
    counters.UndecodableCount[2] = 2;
    counters.BytesReceived[2] = 4000000000u;
    control.ResetCounters();
    // One sum checks that the reset cleared all five counters of the channel, so the next round
    // starts from 0.
    EXPECT_EQ(counters.FoundCount[2] + counters.DroppedCount[2] + counters.DisplayedCount[2] +
                  counters.UndecodableCount[2] + counters.BytesReceived[2],
              0u);
  }
  counters.FoundCount[2] = 5;  // not yet reset: counted in the totals all the same
  // The pending 5 is added to the 180000 already carried over, giving 180005. The last check of
  // the test shows that reading the totals leaves the record's counter at 5.
  const ChannelTotals totals = control.CounterTotals();
  EXPECT_EQ(totals.Channel(2).Found, 180005u);
  EXPECT_EQ(totals.Channel(2).Dropped, 3u);
  EXPECT_EQ(totals.Channel(2).Displayed, 179997u);
  EXPECT_EQ(totals.Channel(2).Undecodable, 6u);
  EXPECT_EQ(totals.Channel(2).BytesReceived, 12000000000u);
  EXPECT_EQ(totals.Channel(0).Found, 0u);
  EXPECT_EQ(counters.FoundCount[2], 5);
}

// Asks the GUI thread to run a call and blocks until it has run.
class SynchronisingThread : public platform::Thread {
 public:
  // AfterConstruction comes once call_ is set, and the tests make no further call to start the
  // thread.
  explicit SynchronisingThread(std::function<void()> call)
      : Thread(false), call_(std::move(call)) {
    AfterConstruction();
  }
  // Set just before the blocking call, so a test can tell that the worker has got that far. It is
  // atomic because the worker writes it while the GUI thread polls it.
  std::atomic<bool> Asking{false};

 protected:
  void Execute() override {
    Asking = true;
    Synchronise(call_);
  }

 private:
  std::function<void()> call_;
};

// Polls for up to 5000 sleeps of one millisecond and returns the final state of the flag. It
// processes no events on purpose: doing so could run the queued call before the caller has checked
// that it is still waiting.
bool WaitWithoutEvents(const std::atomic<bool>& flag) {
  for (int i = 0; i < 5000 && !flag; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return flag;
}

// Two viewers in one host: closing one must not leave the other's display threads unheard.
class TwoControls : public testing::TestWithParam<bool> {};

// Runs once per closing order. The surviving control has to get the worker's call run while events
// are processed, or the wait gives up after 5000 ms.
TEST_P(TwoControls, ClosingOneKeepsTheOthersWakeUp) {
  const bool closeTheNewer = GetParam();
  auto older = std::make_unique<TKeshSrvPush>(nullptr);
  auto newer = std::make_unique<TKeshSrvPush>(nullptr);
  (closeTheNewer ? newer : older).reset();
  std::atomic<bool> ran{false};
  SynchronisingThread thread([&] { ran = true; });
  EXPECT_TRUE(platform::ProcessEventsUntil([&] { return ran.load(); }, 5000));
  // The worker's lambda refers to the local flag, so the thread is joined before the flag goes out
  // of scope.
  thread.WaitFor();
}

INSTANTIATE_TEST_SUITE_P(TKeshSrvPushWakeUp, TwoControls, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "NewerClosed" : "OlderClosed");
                         });

TEST(TKeshSrvPushWakeUp, SynchronisedCallRunsWhenTheWindowHandlesMessageZero) {
  TKeshSrvPush control(nullptr);
  std::atomic<bool> ran{false};
  bool sawWakeMessage = false;
  // Starts as true so that the test fails if message 0 never arrives to overwrite it.
  bool ranBeforeWakeMessage = true;
  // Looks at the flag before passing the message on to SubClassWndProc. A call that has not run at
  // that moment but has run later was released by handling this message, not by something earlier.
  // Only the first message 0 is sampled.
  control.SetWindowProc([&](platform::Message& message) {
    if (message.Number == 0 && !sawWakeMessage) {
      sawWakeMessage = true;
      ranBeforeWakeMessage = ran;
    }
    control.SubClassWndProc(message);
  });

  bool ranOnGuiThread = false;
  SynchronisingThread thread([&] {
    ranOnGuiThread = platform::IsGuiThread();
    ran = true;
  });
  // No events have been processed so far, so the call must still be pending on the next line.
  ASSERT_TRUE(WaitWithoutEvents(thread.Asking));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(platform::ProcessEventsUntil([&] { return ran.load(); }, 5000));
  EXPECT_TRUE(sawWakeMessage);
  EXPECT_FALSE(ranBeforeWakeMessage);
  EXPECT_TRUE(ranOnGuiThread);
  thread.WaitFor();
  EXPECT_TRUE(thread.Finished());
}

TEST(TKeshSrvPushWakeUp, IgnoredMessageZeroLeavesTheCallQueuedUntilWaitFor) {
  TKeshSrvPush control(nullptr);
  bool sawWakeMessage = false;
  // Swallows message 0 and gives everything else its default handling, so the wake-up arrives but
  // nobody acts on it.
  control.SetWindowProc([&](platform::Message& message) {
    if (message.Number == 0) {
      sawWakeMessage = true;
      return;
    }
    control.DefaultWindowProc(message);
  });

  std::atomic<bool> ran{false};
  SynchronisingThread thread([&] { ran = true; });
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return sawWakeMessage; }, 5000));
  // Five more rounds of events give the call a chance to run by some other route, which it must
  // not take.
  for (int i = 0; i < 5; ++i) platform::ProcessEvents(10);
  EXPECT_FALSE(ran);

  // On the GUI thread WaitFor serves the queue itself, so the blocked worker can finish.
  thread.WaitFor();
  EXPECT_TRUE(ran);
}

// Expects the maintained aspect ratio, passed as the final true. Bounds are compared for visible
// panes only, but the strip heights of 17 or 0 have to hold for hidden panes too.
void ExpectPanesMatchLayout(TKeshSrvPush& control, PaneLayout layout, bool details) {
  const ScreenLayout expected =
      ComputeScreenLayout(control.Width(), control.Height(), layout, details, true);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const PaneGeometry& pane = expected[i];
    const platform::Widget* widgets[] = {control.Data.Panes.ImageHeader[i], control.Data.Panes.ImageDisplay[i],
                                         control.Data.Panes.ImageFooter[i]};
    const platform::Rect rects[] = {pane.Header, pane.Picture, pane.Footer};
    for (int w = 0; w < 3; ++w) {
      EXPECT_EQ(widgets[w]->Visible(), pane.Visible);
      if (pane.Visible) {
        EXPECT_EQ(widgets[w]->Bounds(), rects[w]);
      }
    }
    EXPECT_EQ(control.Data.Panes.ImageHeader[i]->Height(), details ? 17 : 0);
    EXPECT_EQ(control.Data.Panes.ImageFooter[i]->Height(), details ? 17 : 0);
  }
}

TEST(TKeshSrvPushLayout, ResizeControlPlacesThePanesAndHidesTheRest) {
  TKeshSrvPush control(nullptr);
  control.SetBounds(0, 0, 640, 480);
  control.UpdateControl();
  // Literal numbers pin the result independently of ComputeScreenLayout, which the helper uses for
  // its expectation. Two strips of 17 leave 480 - 34 = 446 rows, the picture takes 416, and half
  // of the remaining 30 puts the header at 15.
  EXPECT_EQ(control.Data.Panes.ImageHeader[0]->Bounds(), (platform::Rect{0, 15, 640, 17}));
  EXPECT_EQ(control.Data.Panes.ImageDisplay[0]->Bounds(), (platform::Rect{0, 33, 640, 416}));
  EXPECT_EQ(control.Data.Panes.ImageFooter[0]->Bounds(), (platform::Rect{0, 449, 640, 17}));
  ExpectPanesMatchLayout(control, PaneLayout::Full, true);

  control.SetMultiMode(MultiScreenEnum::Sixteen);
  control.UpdateControl();
  ExpectPanesMatchLayout(control, PaneLayout::Sixteen, true);

  // Pane 7 is visible in the sixteen layout but not in the six layout, which ends at pane 5.
  // Hiding it has to empty its caption as well.
  control.Data.Panes.ImageHeader[7]->SetCaption("camera 8");
  control.SetMultiMode(MultiScreenEnum::Six);
  control.UpdateControl();
  ExpectPanesMatchLayout(control, PaneLayout::Six, true);
  EXPECT_EQ(control.Data.Panes.ImageHeader[7]->Caption(), "");

  control.SetDisplayDetails(false);
  control.UpdateControl();
  ExpectPanesMatchLayout(control, PaneLayout::Six, false);

  // A layout change switches the details back on.
  control.SetMultiMode(MultiScreenEnum::Disabled);
  // UpdateControl is not called here or after the next setter, so both setters have to place the
  // panes themselves.
  ExpectPanesMatchLayout(control, PaneLayout::Full, true);
  control.SetDisplayDetails(false);
  ExpectPanesMatchLayout(control, PaneLayout::Full, false);
}

TEST(TKeshSrvPushLayout, TextEnableClearsTheTextPanesOnly) {
  TKeshSrvPush control(nullptr);
  control.SetBounds(0, 0, 640, 480);
  control.SetQuadMode(true);
  control.SetTextEnable(true);
  const platform::Bitmap picture(8, 8);
  // The quad layout uses panes 0 to 3. The test takes its first, its last and the one just beyond,
  // which must keep its bitmap.
  for (int i : {0, 3, 4}) control.Data.Panes.ImageDisplay[i]->ShowBitmap(picture);
  control.UpdateControl();
  EXPECT_EQ(control.Data.Panes.ImageDisplay[0]->HeldKind(), platform::ImageView::PictureKind::None);
  EXPECT_EQ(control.Data.Panes.ImageDisplay[3]->HeldKind(), platform::ImageView::PictureKind::None);
  EXPECT_EQ(control.Data.Panes.ImageDisplay[4]->HeldKind(), platform::ImageView::PictureKind::Bitmap);
}

struct PaintCase {
  const char* name;
  bool quad;
  // Number of leading panes that must hold painted text; the panes after them must hold no
  // picture.
  int painted;
};
void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class TextPaint : public testing::TestWithParam<PaintCase> {};

TEST_P(TextPaint, TextEnableFillsTheLayoutsPanesAndCentresTheText) {
  const std::string text = "No camera";
  const PaintCase& c = GetParam();
  TKeshSrvPush control(nullptr);
  control.SetBounds(0, 0, 500, 400);
  control.SetQuadMode(c.quad);
  control.SetTextEnable(true);
  control.SetDisplayText(text);
  control.UpdateControl();
  control.Paint();

  // A one-pixel bitmap is enough, since this canvas only measures the text and draws nothing.
  platform::Bitmap scratch(1, 1);
  const platform::Size extent = platform::Canvas(scratch).TextExtent(text);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const platform::ImageView& view = *control.Data.Panes.ImageDisplay[i];
    if (i >= c.painted) {
      EXPECT_EQ(view.HeldKind(), platform::ImageView::PictureKind::None);
      continue;
    }
    const platform::Bitmap& pixels = view.HeldPixels();
    ASSERT_EQ(pixels.Width(), view.Width());
    ASSERT_EQ(pixels.Height(), view.Height());
    // Each half is rounded down separately, which can differ by a pixel from halving the
    // difference: a view of 316 and a text of 51 give 158 - 25 = 133, while (316 - 51) / 2 is 132.
    const int x0 = pixels.Width() / 2 - extent.Width / 2;
    const int y0 = pixels.Height() / 2 - extent.Height / 2;
    int ink = 0;
    int stray = 0;
    for (int y = 0; y < pixels.Height(); ++y) {
      for (int x = 0; x < pixels.Width(); ++x) {
        // Any pixel that is not the background colour counts, so an unfilled area outside the text
        // box shows up as stray just as misplaced text does.
        if (pixels.PixelAt(x, y) == platform::kButtonFace) continue;
        const bool inTextBox =
            x >= x0 && x < x0 + extent.Width && y >= y0 && y < y0 + extent.Height;
        ++(inTextBox ? ink : stray);
      }
    }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(stray, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(TKeshSrvPushPaint, TextPaint,
                         testing::Values(PaintCase{"full", false, 1}, PaintCase{"quad", true, 4}),
                         [](const testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.name); });

}  // namespace
