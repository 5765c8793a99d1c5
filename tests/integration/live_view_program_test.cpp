// A short unattended run of pushcam-view on its demo unit: the report says pictures reached
// the four quad panes, and the screenshot is a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <string>

#include "tests/support/file_text.h"

namespace {

TEST(LiveViewProgram, DemoInQuadFillsFourPanes) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("live_view_program_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  const auto report = folder / "report.json";
  const auto screenshot = folder / "screen.png";
  const std::string command = std::string("QT_QPA_PLATFORM=offscreen timeout 60 ") + PUSHCAM_VIEW_PROGRAM +
                              " --demo --quad --seconds 2 --report " + report.string() + " --screenshot " +
                              screenshot.string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::string json = ReadFileText(report);
  const std::regex pane(R"re(\{"pane": (\d+), "visible": (true|false)[^\n]*\n[^\n]*\n[^\n]*"picturesShown": (\d+))re");
  int filled = 0;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), pane); it != std::sregex_iterator(); ++it) {
    const int index = std::stoi((*it)[1]);
    const bool shown = std::stoi((*it)[3]) > 0;
    EXPECT_EQ(shown, index < 4) << index;
    EXPECT_EQ((*it)[2] == "true", index < 4) << index;
    filled += shown;
  }
  EXPECT_EQ(filled, 4) << json;
  const std::regex channel(R"re("channel": \d+, "status": "Read from host", "found": \d+, "dropped": \d+, "displayed": [1-9])re");
  EXPECT_EQ(std::distance(std::sregex_iterator(json.begin(), json.end(), channel), std::sregex_iterator()), 4) << json;
  EXPECT_EQ(ReadFileText(screenshot).substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::filesystem::remove_all(folder);
}

}  // namespace
