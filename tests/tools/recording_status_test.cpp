// What pushcam-view says of a recording: while it runs, when it ends, and why it could not
// start or stopped early; against the simulated unit, with the control's own save commands.
#include "tools/pushcam_view/recording_status.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>

#include "display/kesh_srv_push_avi.h"
#include "platform/gui/dialogs.h"
#include "tests/integration/live_view_support.h"
#include "tests/support/case_names.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_path.h"

namespace {

namespace fs = std::filesystem;
using live_view::WaitUntil;
using Compressor = platform::CompressorChoice::Compressor;

// A viewer with pictures in pane 0, told of by a RecordingStatus into two texts.
struct StatusRig : live_view::LiveView {
  StatusRig() {
    control.SetResolution(ResolutionEnum::Low);
    connected = control.Connect() && WaitUntil([&] { return PaneShows(0, 1); });
    status.emplace(control, out, errors, [this] { ++ends; });
  }
  // Starts a recording into path through the control's menu command, full frames.
  bool Record(const std::string& path) {
    dialogs.SaveAnswers = {path};
    dialogs.CompressorAnswers = {platform::CompressorChoice{Compressor::FullFrames, 90}};
    control.SaveAVI();
    return control.GetRecordingAVI();
  }
  int Frames() const { return control.GetAVIWriter() ? control.GetAVIWriter()->Frames() : 0; }

  bool connected = false;
  platform::ScriptedDialogs dialogs;
  std::ostringstream out, errors;
  int ends = 0;
  std::optional<RecordingStatus> status;
};

bool Matches(const std::string& text, const std::string& pattern) { return std::regex_match(text, std::regex(pattern)); }

// The text as a regular expression that matches it alone (a Windows path has backslashes).
std::string Literally(const std::string& text) {
  return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

TEST(RecordingStatus, RunningRecordingThenItsFileFramesSizeAndPlayTime) {
  StatusRig rig;
  ASSERT_TRUE(rig.connected);
  EXPECT_EQ(rig.status->StatusText(), "");
  const std::string path = TestTempPath("status-clip.AVI");
  ASSERT_TRUE(rig.Record(path));
  ASSERT_TRUE(WaitUntil([&] { return rig.Frames() >= 3; }));
  const std::string name = fs::path(path).filename().string();
  EXPECT_TRUE(Matches(rig.status->StatusText(), "REC " + Literally(name) + " \\d+ frames, [0-9.]+ MB"))
      << rig.status->StatusText();
  EXPECT_EQ(rig.status->TitleText(), rig.status->StatusText());

  rig.control.StopAVI();
  const TKeshSrvPush::RecordingEnd* last = rig.control.GetLastRecording();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Path, path);
  EXPECT_EQ(last->Problem, "");
  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%.1f", last->Frames * 2.0 / 3.0);
  const std::string summary = std::to_string(last->Frames) + " frames, " + MegabytesText(fs::file_size(path)) + ", " +
                              seconds + " s";
  EXPECT_EQ(rig.status->StatusText(), "recorded " + name + ": " + summary);
  EXPECT_EQ(rig.status->TitleText(), "");
  EXPECT_EQ(rig.out.str(), "pushcam-view: recorded " + path + ": " + summary + "\n");
  EXPECT_EQ(rig.errors.str(), "");
  EXPECT_EQ(rig.ends, 1);
  fs::remove(path);
}

// The window goes while the recording runs: it is ended there and told.
TEST(RecordingStatus, RecordingStillRunningWhenTheWindowGoesIsEndedAndTold) {
  StatusRig rig;
  ASSERT_TRUE(rig.connected);
  const std::string path = TestTempPath("status-closed.AVI");
  ASSERT_TRUE(rig.Record(path));
  ASSERT_TRUE(WaitUntil([&] { return rig.Frames() >= 1; }));
  rig.status.reset();
  EXPECT_FALSE(rig.control.GetRecordingAVI());
  EXPECT_TRUE(Matches(rig.out.str(), "pushcam-view: recorded " + Literally(path) + ": \\d+ frames?, .*\n")) << rig.out.str();
  EXPECT_EQ(rig.ends, 0) << "the window is not told any more";
  EXPECT_EQ(rig.control.OnRecordingEnd, nullptr);
  fs::remove(path);
}

struct FailureCase {
  const char* name;
  const char* file;             // in the test's temporary folder
  std::uint64_t fileSizeLimit;  // 0: none
  const char* whileRunning;     // the status text, or "" when no recording runs
  const char* afterwards;       // the status text once ended
  const char* told;             // the line on standard output or standard error
  bool toErrors;
  bool fileKept;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class RecordingFailure : public testing::TestWithParam<FailureCase> {};

// Every failure says why, in the status line and on the command line; a recording without a
// frame leaves no file.
TEST_P(RecordingFailure, SaysWhy) {
  const FailureCase& c = GetParam();
  StatusRig rig;
  ASSERT_TRUE(rig.connected);
  const std::string path = TestTempPath(c.file);
  const std::string name = fs::path(path).filename().string();
  const auto expand = [&](std::string pattern) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"NAME", Literally(name)}, {"PATH", Literally(path)}})
      for (std::size_t at; (at = pattern.find(from)) != std::string::npos;) pattern.replace(at, from.size(), to);
    return pattern;
  };
  {
    std::optional<FileSizeLimit> limit;
    if (c.fileSizeLimit) {
      limit.emplace(c.fileSizeLimit);
      if (!limit->Active()) GTEST_SKIP() << "no file-size limit on this system";
    }
    const bool started = rig.Record(path);
    EXPECT_EQ(started, *c.whileRunning != 0);
    if (started) {
      ASSERT_TRUE(WaitUntil([&] { return !rig.control.GetAVIWriter()->IsEnabled(); })) << "the write never failed";
      EXPECT_TRUE(Matches(rig.status->StatusText(), expand(c.whileRunning))) << rig.status->StatusText();
    }
    rig.control.StopAVI();
  }
  EXPECT_TRUE(Matches(rig.status->StatusText(), expand(c.afterwards))) << rig.status->StatusText();
  EXPECT_TRUE(Matches((c.toErrors ? rig.errors : rig.out).str(), expand(c.told) + "\n"))
      << rig.out.str() << rig.errors.str();
  EXPECT_EQ((c.toErrors ? rig.out : rig.errors).str(), "");
  EXPECT_EQ(fs::exists(path), c.fileKept);
  fs::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    RecordingStatus, RecordingFailure,
    testing::Values(
        FailureCase{"file cannot be created", "no-such-folder/clip.AVI", 0, "",
                    "recording to NAME could not start: Could not create PATH: No such file or directory",
                    "pushcam-view: recording to PATH could not start: Could not create PATH: No such file or directory",
                    true, false},
        FailureCase{"disk full at the first frame", "status-full-at-start.AVI", 1000,
                    "recording to NAME could not start: Could not write PATH: File too large",
                    "recording to NAME could not start: Could not write PATH: File too large",
                    "pushcam-view: recording to PATH could not start: Could not write PATH: File too large", true,
                    false},
        // Full frames of 352 x 388 are 410 KB: two fit.
        FailureCase{"disk full later", "status-full-later.AVI", 1000000,
                    "REC NAME stopped \\(2 frames, 0\\.8 MB kept\\): Could not write PATH: File too large",
                    "recorded NAME: 2 frames, 0\\.8 MB, 1\\.3 s; stopped early: Could not write PATH: File too large",
                    "pushcam-view: recorded PATH: 2 frames, 0\\.8 MB, 1\\.3 s; stopped early: Could not write PATH: "
                    "File too large",
                    false, true}),
    test_support::NamedBy(&FailureCase::name));

TEST(RecordingStatus, MegabytesOfTwoToTheTwentyBytes) {
  EXPECT_EQ(MegabytesText(0), "0.0 MB");
  EXPECT_EQ(MegabytesText(409728), "0.4 MB");
  EXPECT_EQ(MegabytesText(9 << 20), "9.0 MB");
  EXPECT_EQ(MegabytesText(34u << 20), "34 MB");
}

}  // namespace
