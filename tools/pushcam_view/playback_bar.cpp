#include "tools/pushcam_view/playback_bar.h"

#include <algorithm>
#include <array>

#include "control/kesh_srv_push.h"
#include "platform/core/error.h"
#include "platform/gui/dialogs.h"
#include "tools/pushcam_view/goto_fields.h"

namespace {

struct CommandButton {
  const char* name;
  const char* caption;
  PlayControlEnum command;
};
constexpr std::array<CommandButton, 6> kCommands{{
    {"Rewind", "<<", PlayControlEnum::RWND},
    {"FrameBack", "|<", PlayControlEnum::FREV},
    {"Stop", "Stop", PlayControlEnum::STOP},
    {"Play", "Play", PlayControlEnum::PLAY},
    {"FrameForward", ">|", PlayControlEnum::FADV},
    {"FastForward", ">>", PlayControlEnum::FFWD},
}};

// What the replay was told, in words; GOTO says where to, from the control's last Goto.
std::string StateWords(const TKeshSrvPush& control) {
  if (control.GetPlayControl() == GOTO) {
    std::string date = control.GetLastGotoDate();  // "24:12:2003"
    std::replace(date.begin(), date.end(), ':', '/');
    return "go to " + control.GetLastGotoTime() + " on " + date + (control.GetLastGotoMode() ? ", then play" : ", then stop");
  }
  switch (control.GetPlayControl()) {
    case PlayControlEnum::STOP: return "stopped";
    case PlayControlEnum::PLAY: return "playing";
    case PlayControlEnum::FFWD: return "fast forward";
    case PlayControlEnum::RWND: return "rewind";
    case PlayControlEnum::FADV: return "frame forward";
    case PlayControlEnum::FREV: return "frame back";
  }
  return "";
}

// Standing still or stepping, or a jump that stands still afterwards: Space plays.
bool Moving(const TKeshSrvPush& control) {
  if (control.GetPlayControl() == GOTO) return control.GetLastGotoMode();
  switch (control.GetPlayControl()) {
    case PlayControlEnum::PLAY:
    case PlayControlEnum::FFWD:
    case PlayControlEnum::RWND: return true;
    default: return false;
  }
}

constexpr int kGap = 4;
constexpr int kRowHeight = 24;
constexpr int kCommandWidth = 36;
constexpr int kTimeWidth = 60;
constexpr int kDateWidth = 76;
constexpr int kGotoWidth = 76;

}  // namespace

PlaybackBar::PlaybackBar(platform::Form& form, TKeshSrvPush& control) : control_(control), form_(form) {
  for (const CommandButton& command : kCommands) {
    auto* button = new platform::Button(&form, &form);
    button->SetName(command.name);
    button->SetCaption(command.caption);
    button->SetHint(command.name);
    button->SetShowHint(true);
    button->SetTakesFocus(false);
    button->OnClick = [this, value = command.command] { Run([this, value] { control_.SetPlayControl(value); }); };
  }
  time_ = new platform::EditBox(&form, &form);
  time_->SetName("GotoTime");
  time_->SetText("12:00:00");
  date_ = new platform::EditBox(&form, &form);
  date_->SetName("GotoDate");
  date_->SetText(TodayText());
  for (const bool play : {true, false}) {
    auto* button = new platform::Button(&form, &form);
    button->SetName(play ? "GotoPlay" : "GotoStop");
    button->SetCaption(play ? "Go to, play" : "Go to, stop");
    button->SetTakesFocus(false);
    button->OnClick = [this, play] { GoTo(play); };
  }
  state_ = new platform::Label(&form, &form);
  state_->SetName("PlayState");
  state_->SetAutoSize(false);
  state_->SetShowHint(true);
  Refresh();
}

void PlaybackBar::Place(int top) {
  const int rowTop = top + (kHeight - kRowHeight) / 2;
  int left = kGap;
  const auto next = [&](const char* name, int width) {
    form_.FindChild(name)->SetBounds(left, rowTop, width, kRowHeight);
    left += width + kGap;
  };
  for (const CommandButton& command : kCommands) next(command.name, kCommandWidth);
  next("GotoTime", kTimeWidth);
  next("GotoDate", kDateWidth);
  next("GotoPlay", kGotoWidth);
  next("GotoStop", kGotoWidth);
  // The rest of the strip; a text too long for it shows whole as the label's hint.
  state_->SetBounds(left + kGap, rowTop + 4, std::max(0, form_.Width() - left - 2 * kGap), kRowHeight - 8);
}

std::string PlaybackBar::StateText() const { return state_->Caption(); }

void PlaybackBar::KeyDown(platform::Form::Key key) {
  using Key = platform::Form::Key;
  if (key != Key::Space && key != Key::Left && key != Key::Right) return;
  const PlayControlEnum command = key == Key::Left    ? PlayControlEnum::FREV
                                  : key == Key::Right ? PlayControlEnum::FADV
                                  : Moving(control_)  ? PlayControlEnum::STOP
                                                      : PlayControlEnum::PLAY;
  Run([this, command] { control_.SetPlayControl(command); });
}

void PlaybackBar::Run(const std::function<void()>& command) {
  try {
    command();
  } catch (const platform::Error& error) {
    platform::ShowErrorBox(error.Message());
  }
  Refresh();
}

// Nothing is sent for fields that name no moment: the label says what is wrong instead.
void PlaybackBar::GoTo(bool play) {
  const GotoCheck check = CheckGotoFields(time_->Text(), date_->Text());
  if (!check.Moment) {
    Show(check.Problem);
    return;
  }
  Run([this, play, moment = *check.Moment] { control_.Goto(moment.Time, moment.Date, play); });
}

void PlaybackBar::Refresh() { Show(StateWords(control_)); }

void PlaybackBar::Show(const std::string& text) {
  state_->SetCaption(text);
  state_->SetHint(text);
}
