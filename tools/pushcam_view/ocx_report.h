#pragma once
// The JSON report of pushcam-view --ocx: what a container learns of the registered control,
// every property as a get by name returns it, the size of the control's window in the
// container's, and how many colours the control drew.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "activex/automation_value.h"

struct OcxViewState {
  std::vector<std::pair<std::string, automation::AutomationValue>> Properties;  // in the interface's order
  int ControlWidth = 0;
  int ControlHeight = 0;
  int WindowWidth = 0;
  int WindowHeight = 0;
  std::size_t DrawnColours = 0;
  double WallSeconds = 0;
};

std::string BuildOcxReport(const OcxViewState& state);
