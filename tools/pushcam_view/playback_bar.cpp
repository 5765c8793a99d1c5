#include "tools/pushcam_view/playback_bar.h"

#include <array>

#include "control/kesh_srv_push.h"
#include "platform/core/error.h"
#include "platform/gui/dialogs.h"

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

const char* CommandWord(int value) {
  static constexpr const char* kWords[] = {"STOP", "PLAY", "FFWD", "RWND", "FADV", "FREV", "GOTO"};
  return value >= 0 && value < 7 ? kWords[value] : "?";
}

constexpr int kGap = 4;
constexpr int kRowHeight = 24;
constexpr int kCommandWidth = 44;
constexpr int kTimeWidth = 64;
constexpr int kDateWidth = 80;
constexpr int kGotoWidth = 84;

}  // namespace

PlaybackBar::PlaybackBar(platform::Form& form, TKeshSrvPush& control) : control_(control), form_(form) {
  for (const CommandButton& command : kCommands) {
    auto* button = new platform::Button(&form, &form);
    button->SetName(command.name);
    button->SetCaption(command.caption);
    button->SetHint(command.name);
    button->SetShowHint(true);
    button->OnClick = [this, value = command.command] { Run([this, value] { control_.SetPlayControl(value); }); };
  }
  time_ = new platform::EditBox(&form, &form);
  time_->SetName("GotoTime");
  time_->SetText("12:00:00");
  date_ = new platform::EditBox(&form, &form);
  date_->SetName("GotoDate");
  date_->SetText("01/01/2004");
  for (const bool play : {true, false}) {
    auto* button = new platform::Button(&form, &form);
    button->SetName(play ? "GotoPlay" : "GotoStop");
    button->SetCaption(play ? "Go to, play" : "Go to, stop");
    button->OnClick = [this, play] { Run([this, play] { control_.Goto(time_->Text(), date_->Text(), play); }); };
  }
  state_ = new platform::Label(&form, &form);
  state_->SetName("PlayState");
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
  state_->SetBounds(left + kGap, rowTop + 4, 120, kRowHeight - 8);
}

std::string PlaybackBar::StateText() const {
  const int value = int(control_.GetPlayControl());
  return "PlayControl " + std::to_string(value) + " " + CommandWord(value);
}

void PlaybackBar::Run(const std::function<void()>& command) {
  try {
    command();
  } catch (const platform::Error& error) {
    platform::ShowErrorBox(error.Message());
  }
  Refresh();
}

void PlaybackBar::Refresh() { state_->SetCaption(StateText()); }
