#include "tools/pushcam_view/view_monitor.h"

#include "client/server_push_client.h"
#include "control/kesh_srv_push.h"
#include "platform/gui/image_view.h"
#include "platform/net/host_names.h"

namespace {

const char* PlayControlName(std::uint8_t value) {
  static const char* const kNames[] = {"STOP", "PLAY", "FFWD", "RWND", "FADV", "FREV", "GOTO"};
  return value < std::size(kNames) ? kNames[value] : "?";
}

bool ChannelDown(const std::string& status) { return status == "Socket Error" || status == "Disconnecting host"; }

}  // namespace

ViewMonitor::ViewMonitor(TKeshSrvPush& control, bool connects, int reconnectSeconds)
    : control_(control), connects_(connects), reconnection_(reconnectSeconds), now_(Clock::now()),
      lastPicture_(now_) {
  channelPicture_.fill(now_);
}

int ViewMonitor::Channels() const {
  const TServerPushClient* client = control_.GetClient();
  return client ? client->GetChannelCount() : 0;
}

bool ViewMonitor::Live() const {
  return connects_ && !control_.GetTextEnable() && !control_.Data.Settings.PlaybackActive;
}

bool ViewMonitor::Ended() const {
  const int channels = Channels();
  if (channels == 0) return true;
  for (int n = 0; n < channels; ++n)
    if (!ChannelDown(control_.Data.StatusText[n])) return false;
  return true;
}

void ViewMonitor::Check(Clock::time_point now) {
  now_ = now;
  const ChannelTotals totals = control_.CounterTotals();
  for (int n = 0; n < kChannelCount; ++n) {
    const std::uint64_t found = totals.Channel(n).Found;
    if (found == found_[n]) continue;
    found_[n] = found;
    channelPicture_[n] = now;
    lastPicture_ = now;
    pictureSeen_ = true;
    refusal_.clear();
  }
  if (std::string refusal = Refusal(); !refusal.empty()) refusal_ = std::move(refusal);
  if (!Live()) return;
  if (reconnection_.Due(now, {Ended(), lastPicture_})) {
    control_.Disconnect();
    control_.Connect();
    channelPicture_.fill(now);
  }
}

double ViewMonitor::SecondsSincePicture() const {
  return pictureSeen_ ? std::chrono::duration<double>(now_ - lastPicture_).count() : -1;
}

std::string ViewMonitor::Refusal() const {
  const TServerPushClient* client = control_.GetClient();
  for (int n = 0; n < Channels(); ++n) {
    switch (client->GetReplyStatus(n)) {
      case ResponseStatus::Discard401:
        return control_.Data.Credentials.empty() ? "the unit asks for a user name and password"
                                                 : "the unit refused the user name and password";
      case ResponseStatus::Other:
        return "the unit refused the stream of camera " + std::to_string(control_.Data.Settings.PaneCamera[n]);
      default:
        break;
    }
  }
  return "";
}

bool ViewMonitor::PictureEverShown() const {
  for (const platform::ImageView* pane : control_.Data.Panes.ImageDisplay)
    if (pane->PicturesShown() > 0) return true;
  return false;
}

std::string ViewMonitor::Mode() const {
  if (!connects_ || control_.GetTextEnable()) return "none";
  return control_.Data.Settings.PlaybackActive ? "playback" : "live";
}

std::string ViewMonitor::State() const {
  const std::string mode = Mode();
  if (mode == "none") return "not connected";
  if (mode == "live") return reconnection_.StateText();
  const ConnectionSettings& settings = control_.Data.Settings;
  std::string state = std::string("playback ") + PlayControlName(settings.PlayControl);
  if (!settings.GotoTime.empty() || !settings.GotoDate.empty())
    state += ", go to " + settings.GotoTime + " " + settings.GotoDate;
  return state;
}

std::string ViewMonitor::Problem() const {
  if (Mode() == "none") return "";
  const std::string url = control_.GetURL();
  if (!platform::IsDottedIPv4(url)) return "the name " + url + " does not resolve";
  const int channels = Channels();
  if (channels > 0 && !PictureEverShown() && control_.Data.StatusText[0] == "Socket Error")
    return "the unit " + url + ":" + std::to_string(control_.GetWebPort()) + " cannot be reached";
  return refusal_;
}

int ViewMonitor::QuietSeconds(int channel) const {
  if (Mode() == "none" || channel >= Channels()) return 0;
  const double quiet = std::chrono::duration<double>(now_ - channelPicture_[channel]).count();
  return quiet >= kQuietSeconds ? int(quiet) : 0;
}

std::string ViewMonitor::ChannelLine(int channel) const {
  std::string line = control_.Data.StatusText[channel];
  if (line.empty()) line = "idle";
  if (const int quiet = QuietSeconds(channel)) line += ", no pictures for " + std::to_string(quiet) + " s";
  return line;
}

std::string ViewMonitor::StatusLine() const {
  std::string line = State();
  for (int n = 0; n < Channels(); ++n) line += " | " + std::to_string(n + 1) + ": " + ChannelLine(n);
  if (const std::string problem = Problem(); !problem.empty()) line += " | " + problem;
  if (Reconnections() > 0) line += " | reconnections: " + std::to_string(Reconnections());
  return line;
}

std::string ViewMonitor::Title() const {
  if (Mode() == "none") return "pushcam-view";
  std::string title = "pushcam-view - " + control_.GetURL() + ":" + std::to_string(control_.GetWebPort()) + " - " + State();
  if (Reconnections() > 0) title += " (" + std::to_string(Reconnections()) + " reconnections)";
  return title;
}
