// The viewer control over many pictures: full, quad and sixteen-pane layouts, a Disconnect and
// Connect every 100 pictures, and each fault mode of the simulated unit in turn. After every
// cycle no thread or descriptor is left behind (counted from /proc/self), and the pictures the
// panes hold are whole pictures of their own camera.
//
// Memory is measured after a warm-up that runs every phase once, on small pages whatever the
// host's transparent huge page setting (see process_readings.h).
// Between phases (each phase's control, panes and unit gone) resident memory, read with the
// allocator's free pages given back, must stay within 2 MB of its level after the warm-up.
// Within a phase the heap in use at the ends of its last cycles must not exceed that at the
// ends of its first ones by 2 MB: resident memory there also moves by a megabyte or two with
// the small blocks the allocator keeps for its dozens of threads.
//
// The suite runs a cycle of each fault, twice, and holds the memory between phases; tools/soak.sh
// runs the full size (PUSHCAM_SOAK_PICTURES, default 100000) with PUSHCAM_SOAK_STRICT=1, which
// also holds the growth within phases and each Disconnect within 500 ms.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tests/integration/live_view_support.h"
#include "tests/soak/process_readings.h"
#include "tools/unitsim/picture_source.h"

namespace {

using live_view::LiveView;
using live_view::WaitUntil;
using soak::Counts;
using soak::ProcessCounts;
using Clock = std::chrono::steady_clock;

constexpr int kPicturesPerCycle = 100;
constexpr long kFlatKb = 2048;
// Growth within a phase compares the most heap in use at the ends of its first and last cycles.
constexpr std::size_t kCyclesCompared = 5;

long EnvironmentNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atol(text) : fallback;
}

enum class Layout { Full, Quad, Sixteen };
const char* LayoutName(Layout layout) {
  return layout == Layout::Full ? "full" : layout == Layout::Quad ? "quad" : "sixteen";
}
int PaneCount(Layout layout) { return layout == Layout::Full ? 1 : layout == Layout::Quad ? 4 : 16; }

struct Fault {
  const char* Name;
  void (*Shape)(unitsim::UnitConfig&);
  bool RoutesBySixteen = true;  // false: without details the sixteen panes get no picture
  // false: the stream ends before the cycle does, and the pane then holds the control's
  // "Connection Lost" drawing instead of a picture to check for tearing
  bool HoldsPictureAtCycleEnd = true;
};

const Fault kFaults[] = {
    {"none", [](unitsim::UnitConfig&) {}},
    {"markers split between sends", [](unitsim::UnitConfig& c) { c.SplitMarkers = true; }},
    {"small pieces", [](unitsim::UnitConfig& c) { c.ChunkBytes = 997; }},
    {"pictures over one read buffer", [](unitsim::UnitConfig& c) { c.BigPictures = true; }},
    {"garbage before the status line", [](unitsim::UnitConfig& c) { c.GarbageBeforeStatus = true; }},
    {"no details", [](unitsim::UnitConfig& c) { c.NoDetails = true; }, false},
    {"closes after 40 pictures", [](unitsim::UnitConfig& c) { c.CloseAfterPictures = 40; }, true, false},
    {"stalls after 40 pictures", [](unitsim::UnitConfig& c) { c.StallAfterPictures = 40; }},
};

void Configure(LiveView& view, Layout layout) {
  if (layout == Layout::Quad) {
    view.control.SetQuadMode(true);
    for (int i = 0; i < 4; ++i) view.control.SetQuadCamNum(i, std::uint16_t(i + 1));
  } else if (layout == Layout::Sixteen) {
    view.control.SetMultiMode(MultiScreenEnum::Sixteen);
    for (int i = 0; i < 16; ++i) view.control.SetCameoCamNum(i, std::uint16_t(i + 1));
  } else {
    view.control.SetFullCamNum(1);
  }
}

// The simulated unit paints each camera's picture in its own colour, with a black and white
// band at the bottom: a picture cut from two, or half decoded, or of another camera, breaks
// the colour of the right edge or the greys of the band.
bool Near(platform::Color a, platform::Color b) {
  return std::abs(platform::RedOf(a) - platform::RedOf(b)) < 40 &&
         std::abs(platform::GreenOf(a) - platform::GreenOf(b)) < 40 &&
         std::abs(platform::BlueOf(a) - platform::BlueOf(b)) < 40;
}
bool Grey(platform::Color c) {
  return std::abs(platform::RedOf(c) - platform::GreenOf(c)) < 40 && std::abs(platform::GreenOf(c) - platform::BlueOf(c)) < 40;
}

template <typename Pixels>
std::string WholePictureOfCamera(const Pixels& picture, int camera) {
  const platform::Color background = unitsim::CameraColour(camera);
  const int width = picture.Width(), height = picture.Height();
  if (width < 64 || height < 64) return "picture of " + std::to_string(width) + " x " + std::to_string(height);
  for (int y = 4; y < height - 32; y += 4)
    if (!Near(picture.PixelAt(width - 8, y), background)) return "right edge broken at row " + std::to_string(y);
  for (int x = 0; x < width; x += 4)
    if (!Grey(picture.PixelAt(x, height - 4))) return "band broken at column " + std::to_string(x);
  return {};
}

struct Figures {
  bool Measuring = false;  // the warm-up is over
  long Pictures = 0;
  long Cycles = 0;
  Clock::duration LongestDisconnect{};
  ProcessCounts Baseline;
  long LeftBehind = 0;  // cycles after which a thread or descriptor stayed
  long Checked = 0;     // pane pictures checked for tearing
  long Torn = 0;
  // Measured after the warm-up only.
  long WarmResidentKb = 0;
  long WarmHeapKb = 0;
  long LargestBetweenPhasesKb = 0;
  long LargestHeapKb = 0;
  long LargestInPhaseGrowthKb = 0;
  std::string GrowthPhase;
  long LargestHeldKb = 0;  // at a cycle's end, with a phase's panes holding their pictures
};

// The most heap in use at the ends of a phase's last cycles beyond its first ones; 0 for a
// phase too short to compare.
long GrowthWithinPhase(const std::vector<long>& heapAtCycleEndsKb) {
  const std::vector<long>& kb = heapAtCycleEndsKb;
  if (kb.size() < 2 * kCyclesCompared) return 0;
  const auto first = std::max_element(kb.begin(), kb.begin() + kCyclesCompared);
  const auto last = std::max_element(kb.end() - kCyclesCompared, kb.end());
  return *last - *first;
}

int PicturesShown(const LiveView& view, int panes) {
  int shown = 0;
  for (int i = 0; i < panes; ++i) shown += view.Pane(i).PicturesShown();
  return shown;
}

// One phase: a fresh unit with the fault, cycles of Connect, 100 pictures (or the unit's end),
// Disconnect, until the phase's pictures are shown.
void RunPhase(Layout layout, const Fault& fault, long pictures, Figures& figures) {
  SCOPED_TRACE(std::string(LayoutName(layout)) + ", " + fault.Name);
  unitsim::UnitConfig config;
  config.PicturesPerSecond = 200;
  fault.Shape(config);
  LiveView view(config);
  Configure(view, layout);
  const int panes = PaneCount(layout);
  std::vector<long> heapAtCycleEndsKb;
  const long checkedBefore = figures.Checked;
  for (long shownInPhase = 0; shownInPhase < pictures;) {
    const int before = PicturesShown(view, panes);
    ASSERT_TRUE(view.control.Connect());
    // A closing or stalling unit ends the cycle early: its pictures stop coming.
    int lastShown = before;
    auto lastPictureAt = Clock::now();
    WaitUntil([&] {
      const int now = PicturesShown(view, panes);
      if (now != lastShown) lastShown = now, lastPictureAt = Clock::now();
      return now - before >= kPicturesPerCycle || Clock::now() - lastPictureAt > std::chrono::milliseconds(400);
    });
    const int shown = PicturesShown(view, panes) - before;
    ASSERT_GT(shown, 0) << "no picture in a cycle";
    for (int i = 0; i < panes; ++i) {
      const platform::ImageView& pane = view.Pane(i);
      if (pane.HeldKind() != platform::ImageView::PictureKind::Jpeg) continue;
      ++figures.Checked;
      // The pixels decoded for the pane: decoding the whole picture as well would leave it with
      // the pane until its next picture, and the memory readings with it.
      const platform::ScreenImage& shown = pane.HeldJpeg()->ScreenPixels();
      const std::string broken =
          shown.Empty() ? WholePictureOfCamera(pane.HeldPixels(), i + 1) : WholePictureOfCamera(shown, i + 1);
      if (!broken.empty()) ++figures.Torn;
      EXPECT_EQ(broken, "") << "pane " << i;
    }
    const auto asked = Clock::now();
    ASSERT_TRUE(view.control.Disconnect());
    figures.LongestDisconnect = std::max(figures.LongestDisconnect, Clock::now() - asked);
    EXPECT_EQ(view.control.GetClient(), nullptr);

    shownInPhase += shown;
    figures.Pictures += shown;
    ++figures.Cycles;
    if (figures.Cycles == 1) {
      figures.Baseline = Counts();
    } else if (!WaitUntil([&] { return Counts() <= figures.Baseline; }, 2000)) {
      ++figures.LeftBehind;
      ADD_FAILURE() << "left behind after cycle " << figures.Cycles << ": " << Counts().Threads << " threads, "
                    << Counts().Descriptors << " descriptors (baseline " << figures.Baseline.Threads << ", "
                    << figures.Baseline.Descriptors << ")";
    }
    if (!figures.Measuring) continue;
    heapAtCycleEndsKb.push_back(soak::HeapInUseKb());
    figures.LargestHeldKb = std::max(figures.LargestHeldKb, soak::SettledResidentKb());
  }
  // A phase whose panes never held a picture at a cycle's end would pass the tearing check unseen.
  if (fault.HoldsPictureAtCycleEnd) {
    EXPECT_GT(figures.Checked, checkedBefore) << "no pane picture checked for tearing";
  }
  const long growth = GrowthWithinPhase(heapAtCycleEndsKb);
  if (growth > figures.LargestInPhaseGrowthKb)
    figures.LargestInPhaseGrowthKb = growth, figures.GrowthPhase = std::string(LayoutName(layout)) + ", " + fault.Name;
}

TEST(SoakLiveView, ManyPicturesThroughEveryLayoutAndFault) {
  const long total = EnvironmentNumber("PUSHCAM_SOAK_PICTURES", 0);
  const bool strict = EnvironmentNumber("PUSHCAM_SOAK_STRICT", 0) != 0;
  const Layout layouts[] = {Layout::Full, Layout::Quad, Layout::Sixteen};
  std::vector<std::pair<Layout, const Fault*>> phases;
  if (total > 0) {
    for (const Layout layout : layouts)
      for (const Fault& fault : kFaults)
        if (layout != Layout::Sixteen || fault.RoutesBySixteen) phases.emplace_back(layout, &fault);
  } else {
    // The suite's size: each fault once, the layouts in turn.
    for (std::size_t i = 0; i < std::size(kFaults); ++i) {
      const Layout layout = layouts[i % 3];
      phases.emplace_back(layout == Layout::Sixteen && !kFaults[i].RoutesBySixteen ? Layout::Quad : layout, &kFaults[i]);
    }
  }
  const long phaseCount = long(phases.size());
  const long perPhase = total > 0 ? std::max<long>((total + phaseCount - 1) / phaseCount, kPicturesPerCycle) : kPicturesPerCycle;

  soak::KeepSmallPages();
  soak::KeepAllocatorTrim();
  Figures figures;
  const auto start = Clock::now();
  const auto runAll = [&](long pictures) {
    for (const auto& [layout, fault] : phases) {
      RunPhase(layout, *fault, pictures, figures);
      if (::testing::Test::HasFatalFailure()) return;
      const long resident = soak::SettledResidentKb(), heap = soak::HeapInUseKb();
      if (figures.Measuring) {
        figures.LargestBetweenPhasesKb = std::max(figures.LargestBetweenPhasesKb, resident);
        figures.LargestHeapKb = std::max(figures.LargestHeapKb, heap);
      }
      std::cout << "soak: " << (figures.Measuring ? "" : "warm-up, ") << LayoutName(layout) << ", " << fault->Name
                << ": " << figures.Pictures << " pictures, " << figures.Cycles << " cycles; after it resident "
                << resident << " kB, heap in use " << heap << " kB" << std::endl;
    }
  };
  // Each layout and fault needs buffers of its own size, and the allocator arenas of as many
  // threads: memory is settled once every phase has run a cycle.
  runAll(kPicturesPerCycle);
  if (HasFatalFailure()) return;
  figures.Measuring = true;
  figures.WarmResidentKb = figures.LargestBetweenPhasesKb = soak::SettledResidentKb();
  figures.WarmHeapKb = figures.LargestHeapKb = soak::HeapInUseKb();
  const long warmPictures = figures.Pictures;
  runAll(perPhase);
  if (HasFatalFailure()) return;

  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const long betweenPhasesKb = figures.LargestBetweenPhasesKb - figures.WarmResidentKb;
  const auto longestMs = std::chrono::duration_cast<std::chrono::milliseconds>(figures.LongestDisconnect).count();
  std::cout << "soak: " << figures.Pictures << " pictures (" << warmPictures << " of them warm-up) in "
            << figures.Cycles << " cycles, " << phases.size() << " phases, " << seconds << " s" << std::endl
            << "soak: resident memory, read with the allocator's free pages given back: " << figures.WarmResidentKb
            << " kB after the warm-up, largest between phases " << figures.LargestBetweenPhasesKb << " kB (+"
            << betweenPhasesKb << " kB); largest with a phase's panes holding pictures " << figures.LargestHeldKb
            << " kB" << std::endl
            << "soak: heap in use " << figures.WarmHeapKb << " kB after the warm-up, largest between phases "
            << figures.LargestHeapKb << " kB; largest growth within a phase +" << figures.LargestInPhaseGrowthKb
            << " kB" << (figures.GrowthPhase.empty() ? "" : " (" + figures.GrowthPhase + ")") << std::endl
            << "soak: on small pages (transparent huge pages off for this process; the host's setting: "
            << soak::HostLargePagesSetting() << ")" << std::endl
            << "soak: longest Disconnect " << longestMs << " ms; threads " << figures.Baseline.Threads
            << ", descriptors " << figures.Baseline.Descriptors << " after every cycle (" << figures.LeftBehind
            << " cycles left some behind); " << figures.Checked << " held pictures checked, " << figures.Torn
            << " torn" << std::endl;
  EXPECT_EQ(figures.LeftBehind, 0);
  EXPECT_GT(figures.Checked, 0) << "no pane picture checked for tearing";
  if (strict) {
    EXPECT_GE(figures.Pictures - warmPictures, total);
    EXPECT_LE(longestMs, 500);
  }
  if (!soak::kMemoryReadable) {
    std::cout << "soak: memory not held under AddressSanitizer (its quarantine keeps freed blocks)" << std::endl;
    return;
  }
  EXPECT_EQ(soak::LargePagesKb(), 0) << "the readings count small pages only";
  EXPECT_LE(betweenPhasesKb, kFlatKb);
  if (strict) {
    EXPECT_LE(figures.LargestInPhaseGrowthKb, kFlatKb);
  }
}

}  // namespace
