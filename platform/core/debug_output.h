#pragma once
// Debug output for trace lines: one call per line, no line end in the text. Like debug output
// with no debugger attached, lines go nowhere unless a sink is configured: the environment
// variable PUSHCAM_TRACE (or SetDebugSink) names "stderr" or a file path. On Windows every
// line also goes to the system's debug output, one call per line. Thread-safe.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

void DebugOutput(std::string_view line);

// "" switches output off, "stderr" writes to standard error, anything else is a file that is
// created or appended to. Returns false when the file cannot be opened (output stays off).
bool SetDebugSink(const std::string& sink);

// Collects every debug line written while it exists (lines still reach the sink too).
class DebugCapture {
 public:
  DebugCapture();
  ~DebugCapture();
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;

  std::vector<std::string> Lines() const;
  void Clear();
  bool Contains(std::string_view line) const;
  bool ContainsPrefix(std::string_view prefix) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
