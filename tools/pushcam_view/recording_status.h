#pragma once
// What pushcam-view says of the control's recordings, whether started from its context menu or
// by --record: while one runs, "REC clip.AVI 12 frames, 34 MB" in the window's title and status
// line; once it ends, its file, frames, size and play time in the status line and on standard
// output ("pushcam-view: recorded /videos/clip.AVI: 12 frames, 34 MB, 8.0 s"), or on standard
// error why it could not start.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

class TKeshSrvPush;

// "0.4 MB", "9.9 MB", "34 MB" (MB of 2^20 bytes).
std::string MegabytesText(std::uint64_t bytes);

class RecordingStatus {
 public:
  // onEnd runs after each end has been told, so the window shows it at once.
  RecordingStatus(TKeshSrvPush& control, std::ostream& out, std::ostream& errors, std::function<void()> onEnd);
  // A recording still running when the window goes ends here, so that it is told too.
  ~RecordingStatus();
  RecordingStatus(const RecordingStatus&) = delete;
  RecordingStatus& operator=(const RecordingStatus&) = delete;

  // For the status line: the running recording, else how the last one ended; empty before any.
  std::string StatusText() const;
  // For the window title: the running recording; empty when none runs.
  std::string TitleText() const;

 private:
  void Tell(const std::string& path, int frames, const std::string& problem);

  TKeshSrvPush& control_;
  std::ostream& out_;
  std::ostream& errors_;
  std::function<void()> onEnd_;
  std::string ended_;  // how the last recording ended
};
