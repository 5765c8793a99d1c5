#include "tools/pushcam_view/view_monitor.h"

#include <optional>

#include "client/authorization_prompt.h"
#include "client/secret_text.h"
#include "client/server_push_client.h"
#include "control/kesh_srv_push.h"
#include "platform/gui/image_view.h"
#include "platform/net/client_socket.h"
#include "platform/net/host_names.h"

namespace {

constexpr const char* kAskedText = "the unit asks for a user name and password";
constexpr const char* kRefusedText = "the unit refused the user name and password";
constexpr const char* kAskingState = "waiting for the password";
constexpr const char* kNoSignal = "no signal";

const char* PlayControlName(std::uint8_t value) {
  static const char* const kNames[] = {"STOP", "PLAY", "FFWD", "RWND", "FADV", "FREV", "GOTO"};
  return value < std::size(kNames) ? kNames[value] : "?";
}

bool ChannelDown(const std::string& status) { return status == "Socket Error" || status == "Disconnecting host"; }

bool Connecting(const std::string& status) {
  return status.empty() || status == "Socket Lookup" || status == "Connecting to host";
}

// "404 Not Found" of an HTTP status line; none for a reply that starts otherwise (a server that
// sends its pictures without one). Control characters of the unit's text are not shown.
std::optional<std::string> StatusOfReply(const std::string& statusLine) {
  if (!statusLine.starts_with("HTTP/")) return std::nullopt;
  const auto space = statusLine.find(' ');
  if (space == std::string::npos || statusLine.size() < space + 4) return std::nullopt;
  std::string status = statusLine.substr(space + 1);
  for (int i = 0; i < 3; ++i)
    if (status[std::size_t(i)] < '0' || status[std::size_t(i)] > '9') return std::nullopt;
  for (char& c : status)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return status;
}

}  // namespace

ViewMonitor::ViewMonitor(TKeshSrvPush& control, bool connects, int reconnectSeconds)
    : control_(control), connects_(connects), reconnection_(reconnectSeconds), now_(Clock::now()),
      lastPicture_(now_) {
  for (ChannelWatch& channel : channels_) channel.LastPicture = now_;
  for (int pane = 0; pane < kPaneCount; ++pane) paneShown_[pane] = control_.Data.Panes.ImageDisplay[pane]->PicturesShown();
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

bool ViewMonitor::Quiet(int channel) const {
  return std::chrono::duration<double>(now_ - channels_[channel].LastPicture).count() >= kQuietSeconds;
}

int ViewMonitor::ChannelsWithPictures() const {
  int count = 0;
  for (int n = 0; n < Channels(); ++n) count += Quiet(n) ? 0 : 1;
  return count;
}

bool ViewMonitor::AskingForCredentials() const {
  return control_.Data.Authorization && control_.Data.Authorization->Asking();
}

void ViewMonitor::NotePicture(int channel) {
  ChannelWatch& watch = channels_[channel];
  watch.LastPicture = now_;
  watch.PictureSeen = true;
  watch.UndecodableSincePicture = false;
  watch.Found = {};
  lastPicture_ = now_;
  pictureSeen_ = true;
}

// A picture counts when a pane shows it: one that arrived but did not decode is no picture.
void ViewMonitor::Check(Clock::time_point now) {
  now_ = now;
  const PaneLayout layout = control_.Data.Settings.LayoutKind;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    const int shown = control_.Data.Panes.ImageDisplay[pane]->PicturesShown();
    if (shown == paneShown_[pane]) continue;
    paneShown_[pane] = shown;
    const int channel = layout.RoutesByCamera() ? 0 : pane;
    if (channel < kChannelCount) NotePicture(channel);
  }
  const ChannelTotals totals = control_.CounterTotals();
  for (int n = 0; n < kChannelCount; ++n) {
    ChannelWatch& watch = channels_[n];
    const std::uint64_t undecodable = totals.Channel(n).Undecodable;
    if (undecodable != watch.Undecodable) watch.UndecodableSincePicture = true;
    watch.Undecodable = undecodable;
  }
  for (int n = 0; n < Channels(); ++n)
    if (Finding problem = FindProblem(n); !problem.Text.empty()) channels_[n].Found = std::move(problem);
  if (!Live()) return;
  if (reconnection_.Due(now, {Ended(), lastPicture_, AskingForCredentials()})) {
    control_.Disconnect();
    control_.Connect();
  }
}

void ViewMonitor::LogInAgain() {
  WipeText(control_.Data.Credentials);
  for (ChannelWatch& watch : channels_) watch.Found = {};
  control_.Disconnect();
  control_.Connect();
}

double ViewMonitor::SecondsSincePicture() const {
  return pictureSeen_ ? std::chrono::duration<double>(now_ - lastPicture_).count() : -1;
}

std::string ViewMonitor::Address() const { return control_.GetURL() + ":" + std::to_string(control_.GetWebPort()); }

std::string ViewMonitor::UnitText() const { return "the unit " + Address(); }

std::string ViewMonitor::CameraText(int channel) const {
  const ConnectionSettings& settings = control_.Data.Settings;
  if (settings.LayoutKind.RoutesByCamera()) return "the cameras";
  return "camera " + std::to_string(settings.PaneCamera[channel]);
}

ViewMonitor::Finding ViewMonitor::FindProblem(int n) const {
  const TServerPushClient& client = *control_.GetClient();
  const std::string& status = control_.Data.StatusText[n];
  if (status == "Socket Error") {
    const std::string failure =
        platform::ConnectionRefused(client.GetSocketError(n)) ? " refuses connections" : " cannot be reached";
    return {UnitText() + failure, "the unit" + failure};
  }
  const ResponseStatus reply = client.GetReplyStatus(n);
  if (reply == ResponseStatus::Discard401)
    return control_.Data.Credentials.empty() ? Finding{kAskedText, "the unit asks for a password"}
                                             : Finding{kRefusedText, "user name and password refused"};
  // A unit may answer otherwise and still send pictures: only a quiet one has refused.
  if (!Quiet(n)) return {};
  if (reply == ResponseStatus::Other)
    if (const auto answered = StatusOfReply(client.GetReplyStatusLine(n)))
      return {"the unit answered " + *answered + " for " + CameraText(n), "the unit answered " + *answered};
  const ChannelWatch& watch = channels_[n];
  if (watch.UndecodableSincePicture) {
    const TServerPushDisplayThread* thread = client.GetDisplayThread(n);
    const platform::Size declared = thread ? thread->GetLastUndecodableSize() : platform::Size{};
    if (declared.Width > 0 && declared.Height > 0) {
      const std::string text = "pictures of " + std::to_string(declared.Width) + " \xD7 " +
                               std::to_string(declared.Height) + " cannot be shown";
      return {text, text};
    }
    return {"the pictures of " + CameraText(n) + " cannot be decoded", "pictures that cannot be decoded"};
  }
  if (!Live() || Connecting(status)) return {};
  return {UnitText() + (watch.PictureSeen ? " stopped sending" : " sends no pictures of " + CameraText(n)), kNoSignal};
}

std::string ViewMonitor::ChannelProblem(int channel) const {
  return channel < Channels() ? channels_[channel].Found.Text : "";
}

bool ViewMonitor::CredentialsRefused() const {
  for (int n = 0; n < Channels(); ++n)
    if (channels_[n].Found.Text == kRefusedText) return true;
  return false;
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
  if (AskingForCredentials()) return kAskingState;
  if (mode == "live") {
    std::string state = reconnection_.StateText();
    const int channels = Channels();
    if (const int showing = ChannelsWithPictures(); state == "connected" && channels > 1 && showing < channels)
      state += " " + std::to_string(showing) + " of " + std::to_string(channels);
    return state;
  }
  const ConnectionSettings& settings = control_.Data.Settings;
  std::string state = std::string("playback ") + PlayControlName(settings.PlayControl);
  if (!settings.GotoTime.empty() || !settings.GotoDate.empty())
    state += ", go to " + settings.GotoTime + " " + settings.GotoDate;
  return state;
}

std::string ViewMonitor::Headline() const {
  if (std::string problem = Problem(); !problem.empty()) return problem;
  const std::string state = State();
  return state.starts_with("reconnecting") ? "reconnecting" : state;
}

std::string ViewMonitor::Problem() const {
  if (Mode() == "none") return "";
  const std::string url = control_.GetURL();
  if (!platform::IsDottedIPv4(url)) return "the name " + url + " does not resolve";
  for (int n = 0; n < Channels(); ++n)
    if (!channels_[n].Found.Text.empty()) return channels_[n].Found.Text;
  return "";
}

std::string ViewMonitor::PaneNotice(int pane) const {
  const PaneLayout layout = control_.Data.Settings.LayoutKind;
  const int channel = layout.RoutesByCamera() ? 0 : pane;
  if (Mode() == "none" || pane >= layout.PanesInUse() || channel >= Channels()) return "";
  if (control_.Data.Panes.ImageDisplay[pane]->HeldKind() != platform::ImageView::PictureKind::None) return "";
  if (AskingForCredentials()) return kAskingState;
  if (const std::string& problem = channels_[channel].Found.PaneText; !problem.empty()) return problem;
  if (Connecting(control_.Data.StatusText[channel])) return "connecting to " + Address();
  return kNoSignal;
}

std::string ViewMonitor::ChannelLine(int channel) const {
  std::string line = control_.Data.StatusText[channel];
  if (line.empty()) line = "idle";
  if (Mode() == "none" || channel >= Channels() || !Quiet(channel)) return line;
  const double quiet = std::chrono::duration<double>(now_ - channels_[channel].LastPicture).count();
  return line + ", no pictures for " + std::to_string(int(quiet)) + " s";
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
  std::string title = "pushcam-view - " + Address() + " - " + State();
  if (Reconnections() > 0) title += " (" + std::to_string(Reconnections()) + " reconnections)";
  return title;
}
