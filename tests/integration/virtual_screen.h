#pragma once
// A virtual X screen (Xvfb) on a display number of its own, with a window manager (openbox)
// where focus matters, and real input through xdotool: pushcam-view in a real window.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/integration/viewer_program_support.h"
#include "tests/support/process_runner.h"

namespace viewer_program {

// Checks done() every 50 ms until it holds or limit has passed; done()'s last answer.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

class VirtualScreen {
 public:
  enum class Manager { None, Openbox };

  explicit VirtualScreen(const std::string& size, Manager manager = Manager::None)
      : server_("Xvfb", {"-displayfd", "1", "-screen", "0", size + "x24", "-nolisten", "tcp"}) {
    if (!server_.WaitForOutput("\n", 20s)) {
      ADD_FAILURE() << "Xvfb did not start: " << server_.StartError() << server_.Errors();
      return;
    }
    display_ = ":" + server_.Output().substr(0, server_.Output().find('\n'));
    if (manager == Manager::None) return;
    windowManager_.emplace("openbox", std::vector<std::string>{"--sm-disable"}, On({}));
    // A window manager names itself on the root window once it runs.
    const bool managing = WaitUntil(
        [&] {
          return test_support::RunProgram("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, On({}), 10s)
                     .Output.find("window id") != std::string::npos;
        },
        20s);
    if (!managing) ADD_FAILURE() << "openbox did not start: " << windowManager_->StartError() << windowManager_->Errors();
  }

  bool Ready() const { return !display_.empty(); }

  // A program shown on this screen, in the folder.
  test_support::ProcessSettings On(const std::string& folder) const {
    test_support::ProcessSettings settings;
    settings.Folder = folder;
    settings.Environment = {{"DISPLAY", display_}, {"QT_QPA_PLATFORM", std::nullopt}};
    return settings;
  }

  // xdotool with these arguments; what it printed.
  std::string Xdo(const std::vector<std::string>& arguments) const {
    const test_support::Finished run = test_support::RunProgram("xdotool", arguments, On({}), 20s);
    EXPECT_EQ(run.ExitCode, 0) << "xdotool failed: " << run.Errors;
    return run.Output;
  }

  // The visible windows of a program, by its window class: its main window first.
  std::vector<std::string> VisibleWindows(const std::string& windowClass) const {
    std::istringstream lines(test_support::RunProgram("xdotool", {"search", "--onlyvisible", "--class", windowClass},
                                                      On({}), 20s)
                                 .Output);
    std::vector<std::string> windows;
    for (std::string line; std::getline(lines, line);) windows.push_back(line);
    return windows;
  }

  std::string Geometry(const std::string& window) const { return Xdo({"getwindowgeometry", window}); }

 private:
  test_support::Process server_;
  std::string display_;
  std::optional<test_support::Process> windowManager_;
};

}  // namespace viewer_program
