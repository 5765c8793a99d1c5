// pushcam-view as an automation host: a real-looking page loaded as a property bag and saved
// again, a page for another control refused, and a script driving a whole session against
// the simulated unit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "activex/object_element.h"
#include "activex/type_library.h"
#include "tests/support/case_names.h"
#include "tests/support/file_text.h"
#include "tests/support/process_runner.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

struct Folder {
  Folder() : path(std::filesystem::temp_directory_path() / ("pushcam_view_hosts_" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// The program's exit code; its standard output and error go to output.
int RunViewer(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
  test_support::ProcessSettings offscreen;
  offscreen.Environment = {{"QT_QPA_PLATFORM", "offscreen"}};
  const test_support::Finished run = test_support::RunProgram(PUSHCAM_VIEW_PROGRAM, arguments, offscreen);
  WriteFileText(output, run.Output + run.Errors);
  return run.ExitCode;
}

std::string ParamValue(const automation::ObjectElement& object, const std::string& name) {
  for (const auto& [key, value] : object.Params)
    if (key == name) return value;
  return "(missing)";
}

TEST(PushcamViewPage, LoadsTheObjectOfAPageAndSavesItAgain) {
  Folder folder;
  // No unit listens on this address's port 9: the program tries to connect and carries on.
  WriteFileText(folder.path / "gate.html", R"(<html>
<head><title>Gate camera</title></head>
<body>
<h1>Gate</h1>
<OBJECT ID="Viewer" CLASSID="CLSID:F806E7BB-289B-4C3A-90B4-8C377267B4DB" WIDTH=480 HEIGHT=360
        CODEBASE="Pushcam.ocx#version=1,0,1,51">
  <PARAM NAME="URL" VALUE="127.0.0.1">
  <PARAM NAME="WebPort" VALUE="9">
  <PARAM NAME="QuadMode" VALUE="-1">
  <param name="Quad2CamNum" value='7'>
  <param name="DisplayText" value="Gate &amp; yard">
</OBJECT>
</body>
</html>
)");
  const auto saved = folder.path / "saved.html";
  ASSERT_EQ(RunViewer({"--page", (folder.path / "gate.html").string(), "--seconds", "0.3", "--save-page", saved.string()},
                      folder.path / "output.txt"),
            0)
      << ReadFileText(folder.path / "output.txt");
  const automation::PageReadResult read = automation::ReadControlObject(ReadFileText(saved));
  ASSERT_TRUE(read.Object) << read.Error;
  EXPECT_EQ(read.Object->Width, 480);
  EXPECT_EQ(read.Object->Height, 360);
  EXPECT_EQ(read.Object->Params.size(), 35u);
  EXPECT_EQ(ParamValue(*read.Object, "_cx"), "12700");  // 480 pixels at 96 per inch
  EXPECT_EQ(ParamValue(*read.Object, "_cy"), "9525");
  EXPECT_EQ(ParamValue(*read.Object, "URL"), "127.0.0.1");
  EXPECT_EQ(ParamValue(*read.Object, "WebPort"), "9");
  EXPECT_EQ(ParamValue(*read.Object, "QuadMode"), "-1");
  EXPECT_EQ(ParamValue(*read.Object, "Quad2CamNum"), "7");
  EXPECT_EQ(ParamValue(*read.Object, "DisplayText"), "Gate & yard");
  EXPECT_EQ(ParamValue(*read.Object, "FullCamNum"), "1");  // not in the page: the default
  EXPECT_EQ(ParamValue(*read.Object, "Resolution"), "0");
}

TEST(PushcamViewPage, AnObjectOfAnotherClassIsReportedNotGuessed) {
  Folder folder;
  WriteFileText(folder.path / "flash.html",
            R"(<object classid="clsid:D27CDB6E-AE6D-11CF-96B8-444553540000"><param name="URL" value="127.0.0.1"></object>)");
  EXPECT_NE(RunViewer({"--page", (folder.path / "flash.html").string()}, folder.path / "output.txt"), 0);
  const std::string output = ReadFileText(folder.path / "output.txt");
  EXPECT_NE(output.find("D27CDB6E-AE6D-11CF-96B8-444553540000"), std::string::npos) << output;
}

std::size_t CountLines(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) count += line.find(part) != std::string::npos;
  return count;
}

TEST(PushcamViewScript, DrivesASessionAgainstTheSimulatedUnit) {
  Folder folder;
  unitsim::UnitConfig config;
  config.PicturesPerSecond = 10;
  config.LogPath = (folder.path / "unit.log").string();
  unitsim::SimulatedUnit unit(config);
  unit.Start();
  WriteFileText(folder.path / "session.txt", "# live, quad, playback with a jump, and off again\n"
                                         "put URL 127.0.0.1\n"
                                         "put WebPort " + std::to_string(unit.HttpPort()) + "\n"
                                         "dispid MultiScreenMode\n"
                                         "call Connect\n"
                                         "wait 0.8\n"
                                         "get ConnectionStatus\n"
                                         "put QuadMode true\n"
                                         "wait 1.2\n"
                                         "put PlaybackMode true\n"
                                         "wait 1.2\n"
                                         "call Goto \"12:30:05\" \"24/12/2003\" true\n"
                                         "wait 0.5\n"
                                         "get PlayControl\n"
                                         "call Disconnect\n"
                                         "get ConnectionStatus\n");
  const auto output = folder.path / "output.txt";
  // The run's time covers the script's waits, with room for a slow start.
  ASSERT_EQ(RunViewer({"--script", (folder.path / "session.txt").string(), "--seconds", "8"}, output), 0)
      << ReadFileText(output);
  unit.Stop();

  const std::string report = ReadFileText(output);
  EXPECT_NE(report.find("dispid MultiScreenMode -> 111\n"), std::string::npos) << report;
  EXPECT_NE(report.find("call Connect -> True\n"), std::string::npos) << report;
  EXPECT_NE(report.find("get ConnectionStatus -> \"Read from host\"\n"), std::string::npos) << report;
  EXPECT_NE(report.find("put QuadMode true -> 0x00000000 S_OK\n"), std::string::npos) << report;
  EXPECT_NE(report.find("call Goto \"12:30:05\" \"24/12/2003\" true -> 0x00000000 S_OK\n"), std::string::npos) << report;
  EXPECT_NE(report.find("get PlayControl -> 6\n"), std::string::npos) << report;
  EXPECT_NE(report.find("call Disconnect -> True\n"), std::string::npos) << report;

  const std::string log = ReadFileText(folder.path / "unit.log");
  EXPECT_GE(CountLines(log, "GET /"), 6u) << log;  // one live channel, then the quad's four, then playback
  EXPECT_GE(CountLines(log, "playback.cgi"), 1u) << log;
  EXPECT_GE(CountLines(log, "goto_time="), 1u) << log;
}

TEST(PushcamViewScript, AFailedCallMakesTheExitCodeNonZero) {
  Folder folder;
  WriteFileText(folder.path / "bad.txt", "put WebPort http\nget WebPort\n");
  const auto output = folder.path / "output.txt";
  EXPECT_NE(RunViewer({"--script", (folder.path / "bad.txt").string(), "--seconds", "0.5"}, output), 0);
  const std::string report = ReadFileText(output);
  EXPECT_NE(report.find("put WebPort http -> failed: 0x80020005 DISP_E_TYPEMISMATCH\n"), std::string::npos) << report;
  EXPECT_NE(report.find("get WebPort -> 80\n"), std::string::npos) << report;
}

struct WaitCase {
  const char* name;
  const char* script;
  const char* seconds;
  int exitCode;
  const char* reported;  // in the script's report
  const char* said;      // on standard error
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class PushcamViewScriptWait : public testing::TestWithParam<WaitCase> {};

// A wait never outlives the run: one past --seconds is cut there, one of no finite length is refused.
TEST_P(PushcamViewScriptWait, EndsWithinTheRun) {
  const WaitCase& c = GetParam();
  Folder folder;
  WriteFileText(folder.path / "wait.txt", c.script);
  const auto started = std::chrono::steady_clock::now();
  const auto output = folder.path / "output.txt";
  EXPECT_EQ(RunViewer({"--script", (folder.path / "wait.txt").string(), "--seconds", c.seconds}, output), c.exitCode);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  const std::string text = ReadFileText(output);
  EXPECT_NE(text.find(c.reported), std::string::npos) << text;
  EXPECT_NE(text.find(c.said), std::string::npos) << text;
  EXPECT_EQ(text.find("get FullCamNum"), std::string::npos) << "the script went on after the run ended";
}

INSTANTIATE_TEST_SUITE_P(
    PushcamViewScript, PushcamViewScriptWait,
    testing::Values(WaitCase{"past the seconds", "wait 30\nget FullCamNum\n", "2", 0, "wait 30 -> cut\n",
                             "pushcam-view: the script's wait 30 is cut where the run's --seconds end"},
                    WaitCase{"very long", "wait 1e9\nget FullCamNum\n", "1", 0, "wait 1e9 -> cut\n", "cut where"},
                    WaitCase{"infinite", "wait inf\n", "1", 1, "wait inf -> failed: wait takes a number of seconds\n",
                             ""}),
    test_support::NamedBy(&WaitCase::name));

// SIGTERM (Ctrl+C on Windows) during a wait ends the run there, as it ends any run.
TEST(PushcamViewScript, AStopRequestEndsAWait) {
  Folder folder;
  WriteFileText(folder.path / "wait.txt", "wait 1e9\nget FullCamNum\n");
  test_support::ProcessSettings offscreen;
  offscreen.Environment = {{"QT_QPA_PLATFORM", "offscreen"}};
  test_support::Process viewer(PUSHCAM_VIEW_PROGRAM,
                               {"--script", (folder.path / "wait.txt").string(), "--trace", "stderr"}, offscreen);
  // The control's timer runs in the event loop, which only the wait runs.
  ASSERT_TRUE(viewer.WaitForErrors("TKeshSrvPush::OnConnectionTimer", std::chrono::seconds(30))) << viewer.Errors();
  viewer.Stop();
  ASSERT_EQ(viewer.Wait(std::chrono::seconds(20)), 0) << viewer.Errors();
  EXPECT_NE(viewer.Output().find("wait 1e9 -> cut\n"), std::string::npos) << viewer.Output();
  EXPECT_EQ(viewer.Output().find("get FullCamNum"), std::string::npos);
  EXPECT_NE(viewer.Errors().find("the run was asked to end during the script's wait 1e+09"), std::string::npos);
}

}  // namespace
