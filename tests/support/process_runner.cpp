/*
 * Runs a program and gathers what it writes while the test waits on it. Output is appended to a
 * shared Streams under its mutex, and each append or close wakes the waiters, which check their
 * condition again. Wait is the one place that stores the exit code; the destructor and the stop
 * requests go by that stored code, and RunProgram joins the steps into one call.
 */
#include "tests/support/process_runner.h"

#include "tests/support/process_runner_streams.h"

namespace test_support {

namespace {

// Counts without overlap, so "aa" occurs twice in "aaaa"; an empty part counts as 0 instead of
// looping forever.
int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); !part.empty() && at != std::string::npos; at = text.find(part, at + part.size()))
    ++count;
  return count;
}

}  // namespace

void Process::Streams::Append(Which which, const char* bytes, std::size_t size) {
  {
    std::lock_guard lock(mutex);
    text[which].append(bytes, size);
  }
  changed.notify_all();
}

void Process::Streams::Close() {
  {
    std::lock_guard lock(mutex);
    --open;
  }
  changed.notify_all();
}

bool Process::Streams::WaitFor(Which which, const std::string& part, int times, Duration limit) {
  std::unique_lock lock(mutex);
  // Gives up early once no stream is open, since no more text can arrive; the count is then taken
  // again, as waking does not mean the text came.
  changed.wait_for(lock, limit, [&] { return Occurrences(text[which], part) >= times || open == 0; });
  return Occurrences(text[which], part) >= times;
}

// The condition runs with the mutex held, so it must read the fields directly: calling Output() or
// Errors() in it would deadlock.
bool Process::Streams::WaitUntil(const std::function<bool()>& done, Duration limit) {
  std::unique_lock lock(mutex);
  return changed.wait_for(lock, limit, done);
}

Process::Process(const std::string& program, const std::vector<std::string>& arguments, ProcessSettings settings)
    : streams_(std::make_shared<Streams>()),
      system_(System::Start(program, arguments, settings, streams_, startError_)) {}

Process::~Process() {
  if (!system_) return;
  // Without a stored code the program may still run, so it is killed; the wait after that is
  // bounded.
  if (!exitCode_) {
    system_->Send(System::Request::Kill);
    system_->WaitForExit(std::chrono::seconds(10));
  }
}

bool Process::Started() const { return system_ != nullptr; }

const std::string& Process::StartError() const { return startError_; }

std::optional<int> Process::Wait(Duration limit) {
  if (!system_ || exitCode_) return exitCode_;
  const auto end = std::chrono::steady_clock::now() + limit;
  exitCode_ = system_->WaitForExit(limit);
  // The last output may still be on its way through the pipes.
  if (exitCode_) {
    // The output gets at least a second even if the exit used up the limit: with 5000 ms and an
    // exit after 4800, the 200 left become 1000. Wait can therefore overrun its limit.
    const auto left = std::max(Duration(std::chrono::seconds(1)),
                               std::chrono::duration_cast<Duration>(end - std::chrono::steady_clock::now()));
    streams_->WaitUntil([this] { return streams_->open == 0; }, left);
  }
  return exitCode_;
}

// Not a pure query: on finding the program ended it stores the exit code and may block briefly for
// the last output.
bool Process::Running() { return system_ && !Wait(Duration(0)); }

std::string Process::Output() const {
  std::lock_guard lock(streams_->mutex);
  return streams_->text[Streams::kOutput];
}

std::string Process::Errors() const {
  std::lock_guard lock(streams_->mutex);
  return streams_->text[Streams::kErrors];
}

bool Process::WaitForOutput(const std::string& text, Duration limit, int times) const {
  return streams_->WaitFor(Streams::kOutput, text, times, limit);
}

bool Process::WaitForErrors(const std::string& text, Duration limit, int times) const {
  return streams_->WaitFor(Streams::kErrors, text, times, limit);
}

int Process::CountInErrors(const std::string& text) const { return Occurrences(Errors(), text); }

void Process::Stop() {
  if (system_ && !exitCode_) system_->Send(System::Request::Stop);
}

void Process::Interrupt() {
  if (system_ && !exitCode_) system_->Send(System::Request::Interrupt);
}

void Process::Kill() {
  if (system_ && !exitCode_) system_->Send(System::Request::Kill);
}

Finished RunProgram(const std::string& program, const std::vector<std::string>& arguments, ProcessSettings settings,
                    Process::Duration limit) {
  Process process(program, arguments, std::move(settings));
  Finished finished;
  if (!process.Started()) {
    finished.Errors = process.StartError();
    return finished;
  }
  const std::optional<int> code = process.Wait(limit);
  if (!code) {
    process.Kill();
    // Collects the output written before the kill; code stays empty, so the result reports -1 and
    // not the killed program's own exit code.
    process.Wait(std::chrono::seconds(10));
    finished.TimedOut = true;
  }
  finished.ExitCode = code.value_or(-1);
  finished.Output = process.Output();
  finished.Errors = process.Errors();
  return finished;
}

// The exit code is ignored, so a program that rejects --version still counts; the destructor ends
// it if it is still running.
bool ProgramAvailable(const std::string& program) {
  Process process(program, {"--version"});
  return process.Started();
}

}  // namespace test_support
