#pragma once
// Shared by the process runner's two halves: what a program wrote, filled by one reader thread
// a stream, and the system half each platform gives.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/process_runner.h"

namespace test_support {

struct Process::Streams {
  enum Which { kOutput, kErrors };
  void Append(Which which, const char* bytes, std::size_t size);
  void Close();  // one stream reached its end
  bool WaitUntil(const std::function<bool()>& done, Duration limit);
  // Until part occurs times times in the stream, or both streams ended.
  bool WaitFor(Which which, const std::string& part, int times, Duration limit);

  mutable std::mutex mutex;
  std::condition_variable changed;
  std::string text[2];
  int open = 2;
};

// Each half defines these in its own file.
struct Process::System {
  // Starts the program, its reader threads filling streams; null with error on failure.
  static std::unique_ptr<System> Start(const std::string& program, const std::vector<std::string>& arguments,
                                       const ProcessSettings& settings, const std::shared_ptr<Streams>& streams,
                                       std::string& error);
  ~System();  // the program has ended or been killed; the readers are joined or left to end alone
  std::optional<int> WaitForExit(Duration limit);
  enum class Request { Stop, Interrupt, Kill };
  void Send(Request request);

  struct Handles;
  std::unique_ptr<Handles> handles;
};

}  // namespace test_support
