// Pictures from the simulated unit reach the panes that show their camera, and the pane strips
// follow them: the camera's name above, the unit's time and date below.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "control/kesh_srv_push.h"
#include "platform/core/application.h"
#include "platform/core/locale_formats.h"
#include "platform/gui/image_view.h"
#include "platform/gui/panel.h"
#include "tests/support/case_names.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

// Upper limit for a single wait, in milliseconds. A test that waits several times can take several
// times this long before it fails.
constexpr int kWaitMs = 5000;
// Camera 5 has a name of its own; the others keep the unit's "Camera N".
const char* const kNamedCamera = "Loading Bay";

// Fixed user formats, so the footer's shape is known: "13:05:59 25/12/2003".
class FixedLocale {
 public:
  // The override is shared by the whole process, so it is tied to an object's lifetime: a failed
  // ASSERT that leaves the test early still clears it for the next test.
  FixedLocale() { platform::SetUserLocaleOverride(platform::LocaleFormats{}); }
  ~FixedLocale() { platform::ClearUserLocaleOverride(); }
};
// Checks digit counts and separators only, not ranges: "99:99:99 99/99/9999" would pass. An empty
// footer fails, because regex_match needs the whole text to fit.
const std::regex kFooterShape(R"(\d\d:\d\d:\d\d \d\d/\d\d/\d{4})");

class UnitViewer {
 public:
  // unitClock is declared before unit_, so it already exists when Config passes it on. Start()
  // comes before HttpPort() is read, and address, port and CGI type are all set before a test
  // calls Connect().
  explicit UnitViewer(unitsim::Dialect dialect) : unit_(Config(dialect, unitClock)) {
    unit_.Start();
    control.SetBounds(0, 0, 800, 600);
    control.SetURL("127.0.0.1");
    control.SetWebPort(unit_.HttpPort());
    if (dialect == unitsim::Dialect::Talmor) control.SetCGIType(CGITypeEnum::TALMOR);
  }
  // Members are destroyed in reverse order, unit_ first and control later. Disconnecting here ends
  // the session while the unit still exists.
  ~UnitViewer() { control.Disconnect(); }

  const std::string& Header(int pane) const { return control.Data.Panes.ImageHeader[pane]->Caption(); }
  const std::string& Footer(int pane) const { return control.Data.Panes.ImageFooter[pane]->Caption(); }
  int Pictures(int pane) const { return control.Data.Panes.ImageDisplay[pane]->PicturesShown(); }

  // Returns false when the time runs out, so callers must check the result. The condition is
  // evaluated repeatedly and should only read state.
  bool WaitFor(const std::function<bool()>& condition) {
    return platform::ProcessEventsUntil(condition, kWaitMs);
  }

  // The unit's time moves only when a test moves it.
  const std::shared_ptr<unitsim::SteppedClock> unitClock = std::make_shared<unitsim::SteppedClock>();
  TKeshSrvPush control{nullptr};

 private:
  // Static because it runs in the initializer list, before unit_ is constructed. The unit shares
  // the test's clock through a pointer to const: the test can advance it, the unit can only read
  // it.
  static unitsim::UnitConfig Config(unitsim::Dialect dialect,
                                    std::shared_ptr<const unitsim::UnitClock> clock) {
    unitsim::UnitConfig config;
    config.Clock = std::move(clock);
    config.RequestDialect = dialect;
    config.PicturesPerSecond = 20;
    // The list starts at camera 1, so the fifth entry names camera 5. CameraName() below repeats
    // this rule and must change with it.
    config.CameraNames = {"", "", "", "", kNamedCamera};
    return config;
  }
  FixedLocale locale_;
  unitsim::SimulatedUnit unit_;
};

std::string CameraName(int camera) {
  return camera == 5 ? kNamedCamera : "Camera " + std::to_string(camera);
}

// Panes count from 0 and cameras from 1: {1, 5} means the second pane shows camera 5.
struct PaneCamera {
  int pane, camera;
};
struct LayoutCase {
  const char* name;
  std::function<void(TKeshSrvPush&)> layout;
  std::vector<PaneCamera> panes;
};
// Googletest finds this by argument-dependent lookup; otherwise it would print a failing case as
// raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class CaptionsFollowPictures : public testing::TestWithParam<LayoutCase> {};

TEST_P(CaptionsFollowPictures, InEveryLayoutKind) {
  const LayoutCase& c = GetParam();
  UnitViewer viewer(unitsim::Dialect::Quillon);
  c.layout(viewer.control);
  ASSERT_TRUE(viewer.control.Connect());
  for (const PaneCamera& p : c.panes) {
    SCOPED_TRACE("pane " + std::to_string(p.pane));
    const std::string name = CameraName(p.camera);
    EXPECT_TRUE(viewer.WaitFor([&] {
      // Both conditions are needed: a header alone does not prove that a picture reached the pane.
      return viewer.Header(p.pane) == name && viewer.Pictures(p.pane) > 0;
    })) << "header '" << viewer.Header(p.pane) << "'";
    // A copy, because Footer() returns a reference to the live caption; a kept reference would
    // later be compared with itself.
    const std::string footer = viewer.Footer(p.pane);
    EXPECT_TRUE(std::regex_match(footer, kFooterShape)) << footer;
    // The unit's clock moves on, and so does the footer.
    viewer.unitClock->Advance(std::chrono::seconds(1));
    // The clock stands still between Advance() calls, so a changed footer can only come from the
    // step above. Each pane in the list moves it one more second.
    EXPECT_TRUE(viewer.WaitFor([&] { return viewer.Footer(p.pane) != footer; }));
    EXPECT_TRUE(std::regex_match(viewer.Footer(p.pane), kFooterShape)) << viewer.Footer(p.pane);
    EXPECT_EQ(viewer.Header(p.pane), name);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CaptionsFollowPictures,
    testing::Values(LayoutCase{"full", [](auto& c) { c.SetFullCamNum(5); }, {{0, 5}}},
                    LayoutCase{"quad",
                               [](auto& c) {
                                 c.SetQuadMode(true);
                                 // Only the second pane is assigned. The expected cameras 1, 3 and
                                 // 4 in the others are the control's own defaults.
                                 c.SetQuad2CamNum(5);
                               },
                               {{0, 1}, {1, 5}, {2, 3}, {3, 4}}},
                    LayoutCase{"FiveOne",
                               [](auto& c) {
                                 c.SetMultiMode(MultiScreenEnum::FiveOne);
                                 c.SetCameo1CamNum(5);
                                 // Cameo numbers count from 1, so Cameo5 is pane 4. Pane 1 keeps
                                 // its default camera 2, which puts camera 2 in two panes at once.
                                 c.SetCameo5CamNum(2);
                               },
                               {{0, 5}, {1, 2}, {4, 2}, {5, 6}}},
                    LayoutCase{"PinP",
                               [](auto& c) {
                                 c.SetMultiMode(MultiScreenEnum::PinP);
                                 c.SetCameo1CamNum(2);
                                 c.SetCameo2CamNum(5);
                               },
                               {{0, 2}, {1, 5}}}),
    test_support::NamedBy(&LayoutCase::name));

TEST(MultiCameraRouting, ACameraShownTwiceReachesBothPanesUncounted) {
  UnitViewer viewer(unitsim::Dialect::Quillon);
  viewer.control.SetMultiMode(MultiScreenEnum::Nine);
  const int cameras[9] = {1, 5, 3, 5, 2, 6, 7, 8, 9};
  // Unlike the numbered setters, this one takes a pane index from 0. Camera 5 goes to panes 1 and
  // 3.
  for (int i = 0; i < 9; ++i) viewer.control.SetCameoCamNum(i, std::uint16_t(cameras[i]));
  ASSERT_TRUE(viewer.control.Connect());

  ASSERT_TRUE(viewer.WaitFor([&] {
    for (int i = 0; i < 9; ++i)
      if (viewer.Pictures(i) == 0 || viewer.Header(i) != CameraName(cameras[i])) return false;
    return true;
  }));
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(viewer.Header(i), CameraName(cameras[i]));
    EXPECT_TRUE(std::regex_match(viewer.Footer(i), kFooterShape)) << viewer.Footer(i);
  }
  // Panes outside the nine-pane layout must stay without pictures.
  for (int i = 9; i < 16; ++i) EXPECT_EQ(viewer.Pictures(i), 0) << i;
  // The wait above proved that pictures were shown, yet Displayed must still be zero on all
  // sixteen channels.
  for (int n = 0; n < 16; ++n) EXPECT_EQ(viewer.control.CounterTotals().Channel(n).Displayed, 0u) << n;
}

TEST(MultiCameraRouting, ATextHeaderUnitChangesOnlyPaneZerosCaptions) {
  // The older request set asks for pane 0's camera alone; it also stands in panes 2 and 4
  // (Cameo5 keeps camera 5), which therefore get the pictures but, from a text header, never
  // the captions.
  UnitViewer viewer(unitsim::Dialect::Talmor);
  viewer.control.SetMultiMode(MultiScreenEnum::Six);
  // Cameo1 is pane 0, whose camera is the one requested; Cameo3 puts the same camera in pane 2.
  viewer.control.SetCameo1CamNum(5);
  viewer.control.SetCameo3CamNum(5);
  ASSERT_TRUE(viewer.control.Connect());

  ASSERT_TRUE(viewer.WaitFor([&] {
    return viewer.Header(0) == kNamedCamera && viewer.Pictures(0) > 0 && viewer.Pictures(2) > 0 &&
           viewer.Pictures(4) > 0;
  }));
  const std::string footer = viewer.Footer(0);
  EXPECT_TRUE(std::regex_match(footer, kFooterShape)) << footer;
  viewer.unitClock->Advance(std::chrono::seconds(1));
  EXPECT_TRUE(viewer.WaitFor([&] { return viewer.Footer(0) != footer; }));
  // Runs after pane 0's footer has moved on, so empty captions here are not just captions that
  // have yet to arrive. Panes 2 and 4 are included although they show pictures.
  for (int i = 1; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(viewer.Header(i), "");
    EXPECT_EQ(viewer.Footer(i), "");
  }
  // The remaining panes of the six show other cameras, which this request set does not ask for.
  for (int i : {1, 3, 5}) EXPECT_EQ(viewer.Pictures(i), 0) << i;
}

}  // namespace
