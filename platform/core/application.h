#pragma once
// The process's GUI application: one per process, created by main() before any widget,
// timer or socket. Without a display (no DISPLAY/WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen)
// it runs offscreen; Headless never opens a window system at all (servers, batch runs).
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Application {
 public:
  enum class Mode { Gui, Headless };
  Application(int& argc, char** argv, Mode mode = Mode::Gui);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* Instance();

  // Task-bar title of the application (window captions are separate).
  void SetTitle(const std::string& title);
  std::string Title() const;
  // True when windows are drawn offscreen (no display available).
  bool Offscreen() const;

  // Runs the message loop until Quit().
  int Run();
  void Quit(int exitCode = 0);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Handles pending window-system events, socket and timer notifications once; waits at most
// maxWaitMs for the first one. Safe to call without an Application (then it only sleeps).
void ProcessEvents(int maxWaitMs = 0);

// Keeps processing events until done() is true or timeoutMs has passed; returns done().
// For tests and for operations that must wait while the window stays responsive.
bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs);

// Runs fn on the GUI thread from the event loop, after the current event (never at once).
void PostToGuiThread(std::function<void()> fn);

// True on the thread that created the Application.
bool IsGuiThread();

// Runs fn at once on the GUI thread, or posts it there from any other thread.
void RunOnGuiThread(std::function<void()> fn);

}  // namespace platform
