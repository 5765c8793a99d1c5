// Short unattended runs of pushcam-view on its demo unit: the report says pictures reached the
// four quad panes, and the screenshot is a PNG; a still and a recording are written, and a
// recording survives a kill.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "client/base64.h"
#include "tests/support/case_names.h"
#include "tests/support/file_text.h"
#include "tests/support/process_runner.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

// Runs the viewer as a child process and judges it from outside, by its exit code, its printed
// lines and the files it leaves. Each run works in a fresh folder from NewFolder, whose paths go
// in on the command line and which is removed once the results are read. The JSON report is
// searched with regular expressions that rely on its field order and line breaks, so a change to
// the report's layout must be matched here. RunViewer serves the tests that need only the exit
// code; the others start the process themselves with the same Offscreen settings. CountFrames has
// ffprobe confirm what a recording really holds.
std::filesystem::path NewFolder() {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("live_view_program_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  return folder;
}

// Qt's offscreen platform draws without a display, so the viewer also runs on machines that have
// none. The input stays empty except where a test hands over a password.
test_support::ProcessSettings Offscreen(const std::string& input = "") {
  test_support::ProcessSettings settings;
  settings.Environment = {{"QT_QPA_PLATFORM", "offscreen"}};
  settings.Input = input;
  return settings;
}

// The viewer's exit code.
int RunViewer(const std::vector<std::string>& arguments, const std::string& input = "") {
  return test_support::RunProgram(PUSHCAM_VIEW_PROGRAM, arguments, Offscreen(input)).ExitCode;
}

// ffprobe's count of the frames of a recording and its duration ("nb_read_frames=N\nduration=S").
test_support::Finished CountFrames(const std::filesystem::path& clip) {
  // -count_frames makes ffprobe read the stream and count instead of relying on the file's header.
  // nw=1 drops the section wrappers, leaving bare key=value lines, and -v warning keeps the error
  // output empty unless ffprobe has something to report.
  return test_support::RunProgram("ffprobe", {"-v", "warning", "-count_frames", "-show_entries",
                                              "stream=nb_read_frames:format=duration", "-of", "default=nw=1",
                                              clip.string()});
}


TEST(LiveViewProgram, DemoInQuadFillsFourPanes) {
  const auto folder = NewFolder();
  const auto report = folder / "report.json";
  const auto screenshot = folder / "screen.png";
  ASSERT_EQ(RunViewer({"--demo", "--quad", "--seconds", "2", "--report", report.string(), "--screenshot", screenshot.string()}), 0);

  const std::string json = ReadFileText(report);
  // A pane's entry spans three lines of the report, and each [^\n]*\n steps over exactly one line
  // end, so a match cannot run on into the next pane. The groups are the pane's index, its
  // visibility and its picture count.
  const std::regex pane(R"re(\{"pane": (\d+), "visible": (true|false)[^\n]*\n[^\n]*\n[^\n]*"picturesShown": (\d+))re");
  int filled = 0;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), pane); it != std::sregex_iterator(); ++it) {
    const int index = std::stoi((*it)[1]);
    const bool shown = std::stoi((*it)[3]) > 0;
    // Comparing with index < 4 checks both directions: panes 0 to 3 must have pictures, and a
    // later pane fails the test if it has one.
    EXPECT_EQ(shown, index < 4) << index;
    EXPECT_EQ((*it)[2] == "true", index < 4) << index;
    filled += shown;
  }
  // The loop checks nothing if the pattern matches nowhere, so this count also catches a report
  // whose layout has changed.
  EXPECT_EQ(filled, 4) << json;
  const std::regex channel(R"re("channel": \d+, "status": "Read from host", "found": \d+, "dropped": \d+, "displayed": [1-9]\d*, "undecodable": 0,)re");
  EXPECT_EQ(std::distance(std::sregex_iterator(json.begin(), json.end(), channel), std::sregex_iterator()), 4) << json;
  // These eight bytes are the signature that opens a PNG file; they prove the format, not what the
  // picture shows.
  EXPECT_EQ(ReadFileText(screenshot).substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::filesystem::remove_all(folder);
}

// --user and --password answer the credentials dialog of a protected unit; neither they nor
// the encoded credentials reach the report or the trace. "-" reads the password from standard input.
TEST(LiveViewProgram, CredentialsAnswerTheDialogAndStayOutOfReportAndTrace) {
  // Both values are unlikely to turn up in a report or trace by chance, so a hit in the searches
  // below means that the credentials were written there.
  const std::string user = "operator-7q", password = "Tide-Lamp-42";
  unitsim::UnitConfig config;
  config.WebUser = user;
  config.WebPassword = password;
  unitsim::SimulatedUnit unit(config);
  unit.Start();
  // Both rounds use the same running unit; only the way the password reaches the viewer differs.
  for (const bool fromStandardInput : {false, true}) {
    SCOPED_TRACE(fromStandardInput ? "password from standard input" : "password argument");
    const auto folder = NewFolder();
    const auto report = folder / "report.json";
    const auto trace = folder / "trace.txt";
    const std::vector<std::string> arguments = {"--url",    "127.0.0.1",     "--port",    std::to_string(unit.HttpPort()),
                                                "--quad",   "--seconds",     "2",         "--user",
                                                user,       "--report",      report.string(), "--trace",
                                                trace.string(), "--password", fromStandardInput ? "-" : password};
    // The newline ends the password's line on standard input; in the other round the input is
    // empty and the password is an argument.
    ASSERT_EQ(RunViewer(arguments, fromStandardInput ? password + "\n" : ""), 0);
    const std::string json = ReadFileText(report);
    EXPECT_NE(json.find("\"credentialsHeld\": true"), std::string::npos) << json;
    const std::regex shown(R"re("picturesShown": [1-9])re");
    EXPECT_EQ(std::distance(std::sregex_iterator(json.begin(), json.end(), shown), std::sregex_iterator()), 4) << json;
    const std::string traced = ReadFileText(trace);
    // An empty trace would pass the searches below without proving anything. This line shows that
    // tracing was on and had got as far as the request of channel 3, the last of the quad's four.
    EXPECT_NE(traced.find("TServerPushClient::SendRequestForImageStream 3"), std::string::npos);
    // HTTP basic authentication sends user:password in Base64, which anyone can decode, so the
    // encoded form must stay out just as the plain one must.
    for (const std::string& secret : {user, password, EncodeBase64(user + ":" + password)}) {
      EXPECT_EQ(json.find(secret), std::string::npos) << secret;
      EXPECT_EQ(traced.find(secret), std::string::npos) << secret;
    }
    std::filesystem::remove_all(folder);
  }
}

TEST(LiveViewProgram, GotoInPlaybackIsReportedAndMovesTheReplay) {
  const auto folder = NewFolder();
  const auto report = folder / "report.json";
  ASSERT_EQ(RunViewer({"--demo", "--playback", "--goto", "12:30:05", "24/12/2003", "play", "--seconds", "2", "--report",
                       report.string()}),
            0);
  const std::string json = ReadFileText(report);
  // The date goes in with slashes and is reported with colons, 24/12/2003 as 24:12:2003, and the
  // argument "play" appears as a lastGotoMode of true.
  EXPECT_NE(json.find("\"playControl\": 6, \"lastGotoTime\": \"12:30:05\", \"lastGotoDate\": \"24:12:2003\", "
                      "\"lastGotoMode\": true, \"credentialsHeld\": false"),
            std::string::npos)
      << json;
  // Only hour and minute are matched because the replay moves on during the run: from 12:30:05 a
  // two-second run may end at 12:30:07, still far from the next minute.
  EXPECT_TRUE(std::regex_search(json, std::regex(R"re("pane": 0, [^\n]*"footerText": "12:30:)re"))) << json;
  std::filesystem::remove_all(folder);
}

// The still and the recording of an unattended run: both files, and the report's recording fields.
TEST(LiveViewProgram, SnapshotAndRecordingOfTheDemo) {
  const auto folder = NewFolder();
  const auto report = folder / "report.json";
  // The names are given as "still" and "clip.avi", but the files are looked for as still.JPG and
  // clip.AVI: the viewer adds a missing extension and puts its own spelling in place of a given
  // one.
  ASSERT_EQ(RunViewer({"--demo", "--resolution", "med", "--seconds", "2", "--report", report.string(), "--snapshot",
                       (folder / "still").string(), "--record", (folder / "clip.avi").string(), "--compressor",
                       "mjpeg", "--quality", "70"}),
            0);

  // FF D8 is the marker that starts a JPEG file.
  EXPECT_EQ(ReadFileText(folder / "still.JPG").substr(0, 2), "\xFF\xD8");
  const std::string json = ReadFileText(report);
  std::smatch recording;
  // "running" is true because the report describes the recording as it stood at the end of the
  // run, before it was closed.
  ASSERT_TRUE(std::regex_search(json, recording,
                                std::regex(R"re("recording": \{"running": true, "file": "([^"]*)", "framesWritten": (\d+))re")))
      << json;
  // The report is JSON: a Windows path's backslashes come doubled.
  EXPECT_EQ(std::regex_replace(recording[1].str(), std::regex(R"(\\\\)"), "\\"), (folder / "clip.AVI").string());
  EXPECT_GT(std::stoi(recording[2].str()), 0);
  std::filesystem::remove_all(folder);
}

// ffprobe reads as many frames of 2/3 s in a recording as the report counted.
TEST(LiveViewProgram, ARecordingPlaysTheFramesTheReportCounted) {
  if (!test_support::ProgramAvailable("ffprobe")) GTEST_SKIP() << "ffprobe is not installed";
  const auto folder = NewFolder();
  const auto report = folder / "report.json";
  ASSERT_EQ(RunViewer({"--demo", "--resolution", "lo", "--seconds", "2", "--report", report.string(), "--record",
                       (folder / "clip").string()}),
            0);
  std::smatch written;
  const std::string json = ReadFileText(report);
  ASSERT_TRUE(std::regex_search(json, written, std::regex(R"re("framesWritten": (\d+))re"))) << json;
  const int frames = std::stoi(written[1].str());
  const test_support::Finished probe = CountFrames(folder / "clip.AVI");
  ASSERT_EQ(probe.ExitCode, 0) << probe.Errors;
  // The newline closes the number; without it a count of 3 would also be found in
  // nb_read_frames=30.
  EXPECT_NE(probe.Output.find("nb_read_frames=" + std::to_string(frames) + "\n"), std::string::npos) << probe.Output;
  std::smatch duration;
  ASSERT_TRUE(std::regex_search(probe.Output, duration, std::regex(R"re(duration=([0-9.]+))re"))) << probe.Output;
  // Three frames must last 2.00 s. The tolerance of 0.01 s is far below a frame's 0.67 s, so a
  // single missing or extra frame fails the test.
  EXPECT_NEAR(std::stod(duration[1].str()), frames * 2.0 / 3.0, 0.01);
  std::filesystem::remove_all(folder);
}

// One --record run and what it must leave behind. problem is compared as plain text, while status
// and told are regular expressions, which is why the table escapes the dots in those two only.
struct RecordRunCase {
  const char* name;
  const char* target;    // --record's name, in the test's folder; FOLDER stands for it below
  bool onAFullDevice;    // the target's folder is a full file system of 1 MB (mounted as root)
  int exitCode;
  bool running;          // the report's recording at the end of the run
  const char* problem;   // the report's
  const char* status;    // the status line starts with it (a regular expression)
  const char* told;      // what the run printed holds a line matching it
};
// GoogleTest finds this by its signature and prints the case's name in messages; without it a
// failure would show the struct's raw bytes.
void PrintTo(const RecordRunCase& c, std::ostream* os) { *os << c.name; }

class RecordRun : public testing::TestWithParam<RecordRunCase> {};

// --record as a user sees it: the window's status line and the report while the recording runs
// or after it could not start, and the line on the command line at its end.
TEST_P(RecordRun, StatusReportAndCommandLineTellWhatTheRecordingDid) {
  const RecordRunCase& c = GetParam();
  const auto folder = NewFolder();
  const auto expand = [&](std::string text) {
    // The 6 is the length of "FOLDER". The search starts again from the front after each
    // replacement, so it ends only because the folder's own path does not contain that word.
    for (std::size_t at; (at = text.find("FOLDER")) != std::string::npos;) text.replace(at, 6, folder.string());
    return text;
  };
  const auto disk = folder / "disk";
  if (c.onAFullDevice) {
    std::filesystem::create_directories(disk);
    if (test_support::RunProgram("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", disk.string()}).ExitCode != 0) {
      std::filesystem::remove_all(folder);
      GTEST_SKIP() << "cannot mount a small file system here (mounting a tmpfs needs root)";
    }
    // Two megabytes go into a file system of one, so the write stops when no space is left; a
    // stream reports that in its state and does not throw. The temporary stream is closed at the
    // end of the statement, before the viewer starts.
    std::ofstream(disk / "filler", std::ios::binary) << std::string(2 << 20, '\0');  // fills it
  }
  const test_support::Finished run =
      test_support::RunProgram(PUSHCAM_VIEW_PROGRAM,
                               {"--demo", "--resolution", "lo", "--seconds", "2", "--report", (folder / "r.json").string(),
                                "--record", (folder / c.target).string()},
                               Offscreen());
  const int exitCode = run.ExitCode;
  const std::string json = ReadFileText(folder / "r.json");
  // Both streams are joined so that a case need not say which of them carries its line.
  const std::string printed = run.Output + run.Errors;
  // This comes before the first ASSERT, which would return and leave the file system mounted, and
  // before remove_all, which cannot delete a folder that is still a mount point.
  if (c.onAFullDevice) test_support::RunProgram("umount", {disk.string()});

  EXPECT_EQ(exitCode, c.exitCode) << printed;
  std::smatch recording;
  ASSERT_TRUE(std::regex_search(json, recording,
                                std::regex(R"re("recording": \{"running": (true|false), "file": "([^"]*)", "framesWritten": (\d+), "bytes": \d+, "problem": "([^"]*)"\})re")))
      << json;
  EXPECT_EQ(recording[1] == "true", c.running);
  // The report names the file with its extension even when the recording could not start.
  EXPECT_EQ(recording[2].str(), (folder / c.target).string() + ".AVI");
  EXPECT_EQ(recording[4].str(), expand(c.problem));
  EXPECT_TRUE(std::regex_search(json, std::regex("\"statusLine\": \"" + expand(c.status)))) << json;
  EXPECT_TRUE(std::regex_search(printed, std::regex(expand(c.told)))) << printed;
  EXPECT_EQ(std::filesystem::exists(folder / (std::string(c.target) + ".AVI")), c.running) << "no file without frames";
  std::filesystem::remove_all(folder);
}

// One recording runs, one names a folder that does not exist, and one targets a disk that cannot
// keep 64 MB free. Both failures must end the program with exit code 1 and give their reason in
// the report and on the command line.
INSTANTIATE_TEST_SUITE_P(
    LiveViewProgram, RecordRun,
    testing::Values(
        RecordRunCase{"records", "clip", false, 0, true, "", "REC clip\\.AVI \\d+ frames?, [0-9.]+ MB \\| connected",
                      "pushcam-view: recorded FOLDER/clip\\.AVI: \\d+ frames?, [0-9.]+ MB, [0-9.]+ s\n"},
        RecordRunCase{"file cannot be created", "no-such-folder/clip", false, 1, false,
                      "Could not create FOLDER/no-such-folder/clip.AVI: No such file or directory",
                      "recording to clip\\.AVI could not start: Could not create ",
                      "pushcam-view: recording to FOLDER/no-such-folder/clip\\.AVI could not start: Could not create "
                      "FOLDER/no-such-folder/clip\\.AVI: No such file or directory\n"},
        RecordRunCase{"target on a full device", "disk/clip", true, 1, false,
                      "Could not write FOLDER/disk/clip.AVI: less than 64 MB would be left free on its disk",
                      "recording to clip\\.AVI could not start: Could not write ",
                      "pushcam-view: Recording could not start\\. Could not write FOLDER/disk/clip\\.AVI: less than 64 MB "
                      "would be left free on its disk\\.\n"}),
    test_support::NamedBy(&RecordRunCase::name));

// A recording whose program is killed (no stop, no completion) still plays its whole frames.
TEST(LiveViewProgram, RecordingOfAKilledRunPlaysItsWholeFrames) {
  if (!test_support::ProgramAvailable("ffprobe")) GTEST_SKIP() << "ffprobe is not installed";
  const auto folder = NewFolder();
  const auto clip = folder / "clip.AVI";
  // Sixty seconds outlast the wait below, which gives up after 300 x 50 ms = 15 s, so the viewer
  // cannot finish its recording in the regular way before it is killed.
  test_support::Process viewer(PUSHCAM_VIEW_PROGRAM,
                               {"--demo", "--resolution", "lo", "--seconds", "60", "--record", clip.string()}, Offscreen());
  // Full frames of 352 x 388 are 409,728 bytes: past 2 MB at least four are whole.
  for (int i = 0; i < 300 && !(std::filesystem::exists(clip) && std::filesystem::file_size(clip) > 2000000); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  viewer.Kill();
  // The file is measured and read only when the process has ended and can no longer write to it.
  ASSERT_TRUE(viewer.Wait(std::chrono::seconds(10)));
  // The polling loop also ends when its time runs out; this tells that case from a file that grew
  // large enough.
  ASSERT_GT(std::filesystem::file_size(clip), 2000000u);

  const test_support::Finished probe = CountFrames(clip);
  EXPECT_EQ(probe.Errors, "");
  std::smatch frames;
  ASSERT_TRUE(std::regex_search(probe.Output, frames, std::regex(R"re(nb_read_frames=(\d+))re"))) << probe.Output;
  EXPECT_GE(std::stoi(frames[1].str()), 2);
  std::filesystem::remove_all(folder);
}

}  // namespace
