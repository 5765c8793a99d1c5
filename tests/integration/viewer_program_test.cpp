// pushcam-view as a program: exit codes, stop signals, the status texts a user sees, and its
// own reconnection, against its demo unit and the simulated unit as a program on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "tests/integration/viewer_program_support.h"
#include "tests/support/case_names.h"
#include "tests/support/free_port.h"
#include "tests/support/scripted_web_peer.h"

namespace {

using namespace viewer_program;
using test_support::Finished;
using test_support::Process;

// The arguments are one string that Words splits at white space, so no single argument of a case
// can contain a space. The message is looked for as a part of the error output, not as the whole
// of it.
struct RefusedCase {
  const char* arguments;
  const char* message;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the command line of a
// failing case instead of the bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.arguments; }

class RefusedCommandLine : public testing::TestWithParam<RefusedCase> {};

// The added --seconds 1 bounds the run should a command line be accepted after all; the exit code
// would then differ from 2 and the test would fail instead of hanging on an open viewer.
TEST_P(RefusedCommandLine, ExitsWithTwoAndNamesTheLimit) {
  Folder folder;
  const Finished run = RunViewer(folder, Words(GetParam().arguments) + Words("--seconds 1"));
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Errors.find(GetParam().message), std::string::npos) << run.Errors;
}

INSTANTIATE_TEST_SUITE_P(
    ViewerProgram, RefusedCommandLine,
    testing::Values(RefusedCase{"--demo --camera 99", "--camera needs a camera number from 1 to 16"},
                    RefusedCase{"--demo --quad 1,2,3", "--quad takes 4 camera numbers from 1 to 16"},
                    RefusedCase{"--demo --size 1x1", "--size needs WxH from 160x120 to 16384x16384"},
                    RefusedCase{"--demo --max-cam 0", "--max-cam needs a number of cameras from 1 to 16"},
                    RefusedCase{"--url --demo", "--url needs an address, not the option --demo"},
                    RefusedCase{"--demo --hosts no-such-file", "cannot read the hosts file no-such-file"},
                    RefusedCase{"--url http://127.0.0.1:8081/live.cgi", "the unit's own request paths are used"},
                    RefusedCase{"--ocx --demo", "--ocx reaches the control through its automation interface only"}),
    test_support::NamedBy(&RefusedCase::arguments));

TEST(ViewerProgram, Version) {
  Folder folder;
  const Finished run = RunViewer(folder, {"--version"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output, "pushcam-view 1.0.1\n");
}

// Offscreen and without --seconds: a short run, and no screenshot of its own accord.
TEST(ViewerProgram, AShortOffscreenDemoRunWritesOnlyWhatWasAsked) {
  Folder folder;
  test_support::ProcessSettings settings = InFolder(folder);
  // With TMPDIR pointing into the folder, a screenshot written to the temporary directory would
  // land where the loop below looks. The entry is added to the environment that InFolder set up,
  // so the run stays offscreen.
  settings.Environment.emplace_back("TMPDIR", folder.path.string());
  const Finished run = test_support::RunProgram(kViewer, Words("--demo --report report.json"), settings);
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path))
    EXPECT_NE(entry.path().extension(), ".png") << entry.path();
  EXPECT_EQ(Member(ReadFile(folder / "report.json"), "mode"), "live");
}

TEST(ViewerProgram, AUnitThatRefusesConnectionsSaysSoAndExitsThree) {
  Folder folder;
  // The port was free when it was picked, so with nothing listening on it the connection is
  // refused at once rather than timing out.
  const std::string port = std::to_string(FreeLoopbackPort());
  const Finished run = RunViewer(folder, Words("--url 127.0.0.1 --port " + port + " --seconds 1.5 --report r.json"));
  EXPECT_EQ(run.ExitCode, 3);
  const std::string report = ReadFile(folder / "r.json");
  EXPECT_NE(Member(report, "statusLine").find("1: Socket Error"), std::string::npos) << report;
  EXPECT_EQ(Member(report, "problem"), "the unit 127.0.0.1:" + port + " refuses connections");
  EXPECT_EQ(Member(report, "pictureShown"), "false");
  EXPECT_NE(run.Errors.find("no picture was shown"), std::string::npos) << run.Errors;
}

// The hosts table stands in for the system's resolver: no name query leaves the machine.
TEST(ViewerProgram, NamesResolveThroughTheHostsTableOnly) {
  Folder folder;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the viewer is started. The viewer gets the bare name hosts because it runs in this
  // folder.
  std::ofstream(folder / "hosts") << "127.0.0.1 yard-unit\n";
  EXPECT_EQ(RunViewer(folder, Words("--hosts hosts --url no-such-unit.invalid --seconds 1 --report r.json")).ExitCode, 3);
  // The second run writes its report under the same name, so the first one has to be read and
  // checked before that run starts.
  std::string report = ReadFile(folder / "r.json");
  EXPECT_EQ(Member(report, "problem"), "the name no-such-unit.invalid does not resolve") << report;
  EXPECT_NE(Member(report, "title").find("no-such-unit.invalid"), std::string::npos);

  // The table has the name in lower case and the command line in upper case: the lookup must not
  // depend on case. This time the name resolves, so a picture is expected as well.
  const Finished run = RunViewer(folder, Words("--hosts hosts --demo --url YARD-UNIT --seconds 1.5 --report r.json"));
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  report = ReadFile(folder / "r.json");
  // Member gives an empty string for an empty member and for an absent one alike; either way no
  // problem is reported.
  EXPECT_EQ(Member(report, "problem"), "");
  EXPECT_EQ(Member(report, "pictureShown"), "true");
}

// As a browser shows it: the address and the port from one URL.
TEST(ViewerProgram, AUrlWithItsPortViewsTheUnit) {
  Folder folder;
  UnitProgram unit;
  const Finished run = RunViewer(folder, Words("--url http://127.0.0.1:" + unit.Port() + "/ --seconds 1.5 --report r.json"));
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(Member(ReadFile(folder / "r.json"), "pictureShown"), "true");
}

TEST(ViewerProgram, AStalledUnitShowsHowLongNoPictureCame) {
  Folder folder;
  // UnitProgram runs the unit at 10 pictures a second, so 5 pictures are sent in about half a
  // second and the rest of the 5 second run is silent.
  UnitProgram unit(Words("--stall-after 5"));
  const Finished run = ViewUnit(folder, unit, Words("--reconnect 0 --seconds 5"));
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  const std::string report = ReadFile(folder / "r.json");
  // The silence lasts about 4.5 s at most here, and less if the viewer was slow to start, hence a
  // range of seconds instead of one value. The brackets in the pattern make this the only channel
  // line in the report.
  const std::regex quiet(R"re("channelLines": \["Read from host, no pictures for [2-5] s"\])re");
  EXPECT_TRUE(std::regex_search(report, quiet)) << report;
  EXPECT_EQ(Member(report, "state"), "connected");
  // Number returns -1e9 for a member that is absent, so comparing with 0 also requires the report
  // to contain it.
  EXPECT_EQ(Number(report, "reconnections"), 0);
}

// The viewer on a scripted peer of the test's own (the report in r.json), until its own end.
Finished ViewPeer(const Folder& folder, const test_support::PeerScript& script, const std::vector<std::string>& options) {
  // The peer is a local object and is destroyed only after the return value has been computed, so
  // it keeps serving until the viewer has ended.
  test_support::ScriptedWebPeer peer(script);
  return RunViewer(folder, Words("--url 127.0.0.1 --port " + std::to_string(peer.Port()) + " --report r.json") + options);
}

// The unit is the simulated one started with unitOptions, or a scripted peer.
struct RefusalCase {
  const char* name;
  // May be null only when peer is set: otherwise it goes to Words, which needs a real string. An
  // empty string starts the unit with no options beyond the defaults of UnitProgram.
  const char* unitOptions;
  // An empty function selects the simulated unit. It is a function rather than a finished script,
  // so the script is built only when its case runs.
  std::function<test_support::PeerScript()> peer;
  const char* viewerOptions;
  const char* problem;
  int exitCode;  // 3: no picture shown; 4: the command line's credentials were refused
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class UnitRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(UnitRefusal, StatusLineAndReportSayWhatStandsInTheWay) {
  const RefusalCase& c = GetParam();
  Folder folder;
  const std::vector<std::string> options = Words(c.viewerOptions) + Words("--seconds 3");
  // Only the chosen side of the conditional is evaluated, so a peer case starts no unit. The
  // temporary UnitProgram lives until the end of the full statement: it serves for the whole run
  // of the viewer and its destructor then stops it.
  const Finished run = c.peer ? ViewPeer(folder, c.peer(), options) : ViewUnit(folder, UnitProgram(Words(c.unitOptions)), options);
  EXPECT_EQ(run.ExitCode, c.exitCode) << run.Errors;
  if (c.exitCode == 4) {
    EXPECT_NE(run.Errors.find("the unit refused the user name and password given on the command line"), std::string::npos)
        << run.Errors;
  }
  const std::string report = ReadFile(folder / "r.json");
  EXPECT_EQ(Member(report, "problem"), c.problem) << report;
  // The report's problem must match exactly, while the status line may carry other text around the
  // same words.
  EXPECT_NE(Member(report, "statusLine").find(c.problem), std::string::npos) << report;
}

// Without a picture the script keeps an empty one, which is enough for an answer that is refused
// by its status line alone.
test_support::PeerScript Answering(const char* head, std::vector<std::uint8_t> picture = {}) {
  test_support::PeerScript script;
  script.Head = head;
  script.Picture = std::move(picture);
  return script;
}

INSTANTIATE_TEST_SUITE_P(
    ViewerProgram, UnitRefusal,
    testing::Values(RefusalCase{"camera refused", nullptr, [] { return Answering("HTTP/1.0 404 Not Found\r\n\r\n"); },
                                "--camera 3", "the unit answered 404 Not Found for camera 3", 3},
                    RefusalCase{"pictures too large", nullptr,
                                [] {
                                  // The answer itself is a success, so the refusal can come only
                                  // from the size that the picture declares. The expected text has
                                  // the multiplication sign as its two UTF-8 bytes, and the space
                                  // after them ends the hexadecimal escape before the digits of
                                  // the height.
                                  return Answering("HTTP/1.0 200 OK\r\n\r\n", test_support::PictureDeclaring(65500, 65500));
                                },
                                "", "pictures of 65500 \xC3\x97 65500 cannot be shown", 3},
                    RefusalCase{"password asked", "--user gate --password yard", {}, "",
                                "the unit asks for a user name and password", 3},
                    RefusalCase{"password refused", "--user gate --password yard", {}, "--user gate --password shed",
                                "the unit refused the user name and password", 4}),
    test_support::NamedBy(&RefusalCase::name));

struct StopCase {
  const char* name;
  // A pointer to a member function of Process, so that one test body serves both signals; it is
  // called on the running viewer.
  void (Process::*send)();
};

class StopSignal : public testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsTheRunCleanlyWithReportAndScreenshot) {
  Folder folder;
  // The 60 seconds are far longer than the test needs: a run that ends with a wallSeconds below 30
  // was ended by the signal and not by its own time limit.
  Process viewer(kViewer, Words("--demo --seconds 60 --report r.json --screenshot s.png --trace stderr"), InFolder(folder));
  // The signal is sent only after a picture has reached its pane; sent earlier, it could hit the
  // program while starting, and pictureShown could not be relied on to be true.
  ASSERT_TRUE(viewer.WaitForErrors(kPictureShown, 30s)) << viewer.Errors();
  (viewer.*GetParam().send)();
  EXPECT_EQ(viewer.Wait(30s), 0) << viewer.Output();
  const std::string report = ReadFile(folder / "r.json");
  EXPECT_EQ(Member(report, "pictureShown"), "true") << report;
  EXPECT_LT(Number(report, "wallSeconds"), 30);
  // These 8 bytes are the signature of every PNG file. If the file is missing, ReadFile gives an
  // empty string and the comparison fails without an exception.
  EXPECT_EQ(ReadFile(folder / "s.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// On Windows both are a Ctrl+C console event.
INSTANTIATE_TEST_SUITE_P(ViewerProgram, StopSignal,
                         testing::Values(StopCase{"TERM", &Process::Stop}, StopCase{"INT", &Process::Interrupt}),
                         test_support::NamedBy(&StopCase::name));

// The unit closes each stream after 15 pictures (1.5 s): the program connects again by itself.
TEST(ViewerProgram, ReconnectsWhenTheUnitClosesTheStream) {
  Folder folder;
  UnitProgram unit(Words("--close-after 15"));
  const Finished run = ViewUnit(folder, unit, Words("--reconnect 1 --seconds 7"));
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  const std::string report = ReadFile(folder / "r.json");
  // At 1.5 s a stream, 7 s would hold more than four of them back to back; asking for two leaves
  // room for the start and for the pauses before each new connection.
  EXPECT_GE(Number(report, "reconnections"), 2) << report;
  EXPECT_NE(Member(report, "title").find(" reconnections)"), std::string::npos) << report;
  EXPECT_NE(Member(report, "statusLine").find("reconnections: "), std::string::npos) << report;
}

// A live stream ends when the unit closes it, or when the control's read timeout finds it
// silent (the unit stalls, keeping the connection open): either way it is reported lost.
struct StreamEndCase {
  const char* name;
  const char* unitOptions;
  const char* viewerOptions;
};
void PrintTo(const StreamEndCase& c, std::ostream* os) { *os << c.name; }

class StreamEnd : public testing::TestWithParam<StreamEndCase> {};

TEST_P(StreamEnd, WithoutReconnectionTheStreamStaysLost) {
  Folder folder;
  UnitProgram unit(Words(GetParam().unitOptions));
  // With reconnection off, nothing replaces the lost state before the report is written. The exit
  // code is still 0, because pictures were shown before the stream ended.
  const Finished run = ViewUnit(folder, unit, Words(GetParam().viewerOptions) + Words("--reconnect 0"));
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  const std::string report = ReadFile(folder / "r.json");
  EXPECT_EQ(Member(report, "state"), "connection lost") << report;
  EXPECT_EQ(Number(report, "reconnections"), 0);
  EXPECT_NE(Member(report, "statusLine").find("1: Disconnecting host"), std::string::npos) << report;
  // The control drew "Connection Lost" over the last picture: the pane holds a bitmap now.
  EXPECT_NE(report.find("\"heldKind\": \"bitmap\""), std::string::npos);
}

// Both streams end well inside their runs: 10 pictures take about 1 s of 4, and 5 pictures take
// about 0.5 s of 3, after which the short read timeout has to expire.
INSTANTIATE_TEST_SUITE_P(
    ViewerProgram, StreamEnd,
    testing::Values(StreamEndCase{"closed by the unit", "--close-after 10", "--seconds 4"},
                    StreamEndCase{"silent past the read timeout", "--stall-after 5", "--read-timeout 1 --seconds 3"}),
    test_support::NamedBy(&StreamEndCase::name));

// A replay the unit ends stays ended: the user steers playback, the program does not.
TEST(ViewerProgram, PlaybackIsNotReconnected) {
  Folder folder;
  UnitProgram unit(Words("--close-after 10"));
  // Reconnection is switched on here on purpose: the replay ends after about 1 s of the 4, which
  // leaves time for a new connection that must not come.
  const Finished run = ViewUnit(folder, unit, Words("--playback --play-control play --reconnect 1 --seconds 4"));
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  const std::string report = ReadFile(folder / "r.json");
  EXPECT_EQ(Member(report, "mode"), "playback") << report;
  EXPECT_EQ(Member(report, "state"), "playback PLAY");
  EXPECT_EQ(Number(report, "reconnections"), 0);
  EXPECT_NE(Member(report, "statusLine").find("1: Disconnecting host"), std::string::npos) << report;
}

// The unit goes away until the program has tried to connect again, and comes back on the same port.
TEST(ViewerProgram, PicturesReturnAfterTheUnitIsRestarted) {
  Folder folder;
  // Held by pointer so that the unit can be ended in the middle of the test while the viewer goes
  // on running.
  auto unit = std::make_unique<UnitProgram>();
  // A copy, since Port returns a reference into the unit, which is destroyed before the port is
  // needed again.
  const std::string port = unit->Port();
  Process viewer(kViewer, Words("--url 127.0.0.1 --port " + port + " --reconnect 1 --seconds 60 --report r.json --trace stderr"),
                 InFolder(folder));
  ASSERT_TRUE(viewer.WaitForErrors(kPictureShown, 30s)) << viewer.Errors();
  // The destructor stops the unit and waits for its process to end, so the port is given up before
  // the second unit asks for it.
  unit.reset();
  // The count is taken after the unit is gone, and one more is awaited: the connections made
  // before cannot satisfy the wait.
  EXPECT_TRUE(viewer.WaitForErrors(kConnecting, 30s, viewer.CountInErrors(kConnecting) + 1)) << "no reconnection";
  UnitProgram again({}, std::uint16_t(std::stoi(port)));
  // The trace already holds pictures from the first unit, so only a count above the present one
  // shows that the second unit is being viewed.
  EXPECT_TRUE(viewer.WaitForErrors(kPictureShown, 30s, viewer.CountInErrors(kPictureShown) + 1)) << "no picture since";
  viewer.Stop();
  ASSERT_EQ(viewer.Wait(30s), 0) << viewer.Output();
  const std::string report = ReadFile(folder / "r.json");
  EXPECT_GE(Number(report, "reconnections"), 1) << report;
  EXPECT_EQ(Member(report, "state"), "connected");
  // An absent member would read as -1e9 and fail here, so the upper limit that follows is checked
  // on a real value. At 10 pictures a second, a live view stays far below 1.5 s.
  EXPECT_GE(Number(report, "secondsSincePicture"), 0);
  EXPECT_LT(Number(report, "secondsSincePicture"), 1.5) << report;
}

}  // namespace
