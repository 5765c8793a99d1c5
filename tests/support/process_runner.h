#pragma once
// Programs started by tests without a shell: the arguments reach the program as they are, with
// changes to the environment, a working folder and a text on standard input; standard output
// and error are read while it runs; every wait has a bound. A stop asks the program to end its
// run as a user would: SIGTERM (or SIGINT) on POSIX, a Ctrl+C console event on Windows, where
// each program runs on a console of its own so that the event reaches it alone.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct ProcessSettings {
  // Variables set (or, without a value, removed) on top of the test's own environment.
  std::vector<std::pair<std::string, std::optional<std::string>>> Environment;
  std::string Folder;  // the working folder; empty: the test's
  std::string Input;   // written to standard input, which is then closed
};

// One started program. The destructor kills it if it still runs, and waits for it.
class Process {
 public:
  using Duration = std::chrono::milliseconds;

  Process(const std::string& program, const std::vector<std::string>& arguments, ProcessSettings settings = {});
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // False when the program could not be started (not found, not executable): StartError says why.
  bool Started() const;
  const std::string& StartError() const;

  // The exit code once the program ended within limit, with its output read to the end; none
  // while it still runs. A program ended by a signal gives 128 + the signal's number.
  std::optional<int> Wait(Duration limit);
  bool Running();

  // What it wrote so far.
  std::string Output() const;
  std::string Errors() const;
  // Waits until standard output (or error) holds text, at least times times; true when it does
  // within limit.
  bool WaitForOutput(const std::string& text, Duration limit, int times = 1) const;
  bool WaitForErrors(const std::string& text, Duration limit, int times = 1) const;
  // How often text occurs in standard error so far.
  int CountInErrors(const std::string& text) const;

  void Stop();       // SIGTERM; Ctrl+C on Windows
  void Interrupt();  // SIGINT; Ctrl+C on Windows
  void Kill();       // at once, without a chance to clean up

  struct Streams;  // what the program wrote, shared with the threads that read it

 private:
  struct System;  // the POSIX or Win32 half
  std::shared_ptr<Streams> streams_;
  std::string startError_;  // before system_, which the start fills it with
  std::unique_ptr<System> system_;
  std::optional<int> exitCode_;
};

struct Finished {
  int ExitCode = -1;  // -1 when it could not start or ran past the limit (then it was killed)
  bool TimedOut = false;
  std::string Output;
  std::string Errors;  // with the reason when it could not start
};

// Runs the program to its end.
Finished RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                    ProcessSettings settings = {}, Process::Duration limit = std::chrono::seconds(60));

// True when the program is found and starts (it is started with --version); for peers that a
// machine may lack, such as ffmpeg or curl.
bool ProgramAvailable(const std::string& program);

}  // namespace test_support
