#include "tools/pushcam_view/recording_status.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <utility>

#include "control/kesh_srv_push.h"
#include "display/kesh_srv_push_avi.h"

namespace {

constexpr double kMegabyte = 1 << 20;
constexpr double kSecondsPerFrame = 2.0 / 3.0;

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::uint64_t SizeOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

std::string FramesText(int frames) { return std::to_string(frames) + (frames == 1 ? " frame" : " frames"); }

std::string PlayTimeText(int frames) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", frames * kSecondsPerFrame);
  return text;
}

std::string CouldNotStart(const std::string& path, const std::string& problem) {
  return "recording to " + path + " could not start: " + problem;
}

}  // namespace

std::string MegabytesText(std::uint64_t bytes) {
  const double megabytes = double(bytes) / kMegabyte;
  char text[32];
  std::snprintf(text, sizeof text, megabytes < 9.95 ? "%.1f MB" : "%.0f MB", megabytes);
  return text;
}

RecordingStatus::RecordingStatus(TKeshSrvPush& control, std::ostream& out, std::ostream& errors,
                                 std::function<void()> onEnd)
    : control_(control), out_(out), errors_(errors), onEnd_(std::move(onEnd)) {
  control_.OnRecordingEnd = [this](const TKeshSrvPush::RecordingEnd& end) { Tell(end.Path, end.Frames, end.Problem); };
}

RecordingStatus::~RecordingStatus() {
  onEnd_ = nullptr;  // the window is going
  if (control_.GetRecordingAVI()) control_.StopAVI();
  control_.OnRecordingEnd = nullptr;
}

void RecordingStatus::Tell(const std::string& path, int frames, const std::string& problem) {
  if (frames == 0 && !problem.empty()) {
    ended_ = CouldNotStart(NameOf(path), problem);
    errors_ << "pushcam-view: " << CouldNotStart(path, problem) << "\n";
  } else {
    std::string summary = FramesText(frames) + ", " + MegabytesText(SizeOf(path)) + ", " + PlayTimeText(frames);
    if (!problem.empty()) summary += "; stopped early: " + problem;
    ended_ = "recorded " + NameOf(path) + ": " + summary;
    out_ << "pushcam-view: recorded " << path << ": " << summary << "\n";
  }
  out_.flush();
  if (onEnd_) onEnd_();
}

// A writer whose Open still runs (its compressor dialog open) is no recording yet.
std::string RecordingStatus::StatusText() const {
  const TKeshSrvPushAVI* writer = control_.GetRecordingAVI() ? control_.GetAVIWriter() : nullptr;
  if (!writer) return ended_;
  const std::string name = NameOf(writer->Path());
  if (!writer->IsEnabled() && writer->Frames() == 0) return CouldNotStart(name, writer->Problem());
  const std::string progress = FramesText(writer->Frames()) + ", " + MegabytesText(SizeOf(writer->Path()));
  if (!writer->IsEnabled()) return "REC " + name + " stopped (" + progress + " kept): " + writer->Problem();
  return "REC " + name + " " + progress;
}

std::string RecordingStatus::TitleText() const { return control_.GetRecordingAVI() ? StatusText() : ""; }
