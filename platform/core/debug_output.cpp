#include "platform/core/debug_output.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/core/system_debug_output.h"

namespace platform {

namespace {

struct CapturedLines {
  std::vector<std::string> lines;  // guarded by the output's mutex
};

// Trace lines are written per picture, so a line with nowhere to go costs one atomic load.
class Output {
 public:
  // Never destroyed, so lines written from other static destructors at exit stay safe.
  static Output& Instance() {
    static Output* output = new Output;
    return *output;
  }

  bool Active() const { return active_.load(std::memory_order_relaxed); }

  void Write(std::string_view line) {
    std::lock_guard lock(mutex_);
    if (SystemDebugChannel()) WriteSystemDebugLine(line);
    if (sink_) {
      std::fwrite(line.data(), 1, line.size(), sink_);
      std::fputc('\n', sink_);
      std::fflush(sink_);
    }
    for (CapturedLines* capture : captures_) capture->lines.emplace_back(line);
  }

  bool SetSink(const std::string& name) {
    std::lock_guard lock(mutex_);
    CloseSink();
    if (name == "stderr") {
      sink_ = stderr;
    } else if (!name.empty()) {
      sink_ = std::fopen(name.c_str(), "a");
      ownsSink_ = sink_ != nullptr;
    }
    UpdateActive();
    return name.empty() || sink_ != nullptr;
  }

  void AddCapture(CapturedLines* capture) {
    std::lock_guard lock(mutex_);
    captures_.push_back(capture);
    UpdateActive();
  }

  void RemoveCapture(CapturedLines* capture) {
    std::lock_guard lock(mutex_);
    captures_.erase(std::remove(captures_.begin(), captures_.end(), capture), captures_.end());
    UpdateActive();
  }

  std::mutex& Mutex() { return mutex_; }

 private:
  Output() {
    UpdateActive();
    if (const char* name = std::getenv("PUSHCAM_TRACE")) SetSink(name);
  }
  void CloseSink() {
    if (ownsSink_) std::fclose(sink_);
    sink_ = nullptr;
    ownsSink_ = false;
  }
  void UpdateActive() { active_ = SystemDebugChannel() || sink_ != nullptr || !captures_.empty(); }

  std::mutex mutex_;
  std::atomic<bool> active_{false};
  std::FILE* sink_ = nullptr;
  bool ownsSink_ = false;
  std::vector<CapturedLines*> captures_;
};

}  // namespace

struct DebugCapture::Impl : CapturedLines {};

void DebugOutput(std::string_view line) {
  Output& output = Output::Instance();
  if (output.Active()) output.Write(line);
}

bool SetDebugSink(const std::string& sink) { return Output::Instance().SetSink(sink); }

DebugCapture::DebugCapture() : impl_(std::make_unique<Impl>()) { Output::Instance().AddCapture(impl_.get()); }

DebugCapture::~DebugCapture() { Output::Instance().RemoveCapture(impl_.get()); }

std::vector<std::string> DebugCapture::Lines() const {
  std::lock_guard lock(Output::Instance().Mutex());
  return impl_->lines;
}

void DebugCapture::Clear() {
  std::lock_guard lock(Output::Instance().Mutex());
  impl_->lines.clear();
}

bool DebugCapture::Contains(std::string_view line) const {
  std::lock_guard lock(Output::Instance().Mutex());
  return std::find(impl_->lines.begin(), impl_->lines.end(), line) != impl_->lines.end();
}

bool DebugCapture::ContainsPrefix(std::string_view prefix) const {
  std::lock_guard lock(Output::Instance().Mutex());
  return std::any_of(impl_->lines.begin(), impl_->lines.end(),
                     [&](const std::string& line) { return line.starts_with(prefix); });
}

}  // namespace platform
