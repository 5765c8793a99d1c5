#pragma once
// Command line of pushcam-view.
#include <optional>
#include <string>
#include <vector>

struct ViewOptions {
  int Width = 800;
  int Height = 600;
  bool QuadMode = false;
  std::optional<std::string> DisplayText;  // shown in the panes instead of pictures
  std::optional<double> Seconds;           // run time; none: until the window is closed
  std::optional<std::string> ScreenshotPath;
  bool Help = false;
};

extern const char* const kViewUsage;

// The options, or none with the reason in error.
std::optional<ViewOptions> ParseViewOptions(const std::vector<std::string>& arguments,
                                            std::string& error);
