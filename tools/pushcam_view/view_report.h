#pragma once
// The JSON report pushcam-view writes at exit: the process's times, each channel's status,
// totals and hand-over latency, and each pane's geometry, captions and pictures.
#include <string>

class TKeshSrvPush;

struct ProcessTimes {
  double CpuSeconds = 0;   // every thread of the process
  double WallSeconds = 0;  // since the program started
};

// The channels' figures are the control's counter totals: found is displayed (in the multi-camera
// layouts too, where a picture goes to the panes that show its camera), dropped, undecodable and
// unshown (its camera in no pane) together. programFields: further top-level members, each line
// ending in a comma (the viewer program's own state).
std::string BuildViewReport(const TKeshSrvPush& control, const ProcessTimes& times,
                            const std::string& programFields = "");

// The text as a JSON string literal, quotes included.
std::string JsonString(const std::string& text);
