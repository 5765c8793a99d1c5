#pragma once
// The strip of playback buttons pushcam-view shows under the control in a --playback window:
// stop, play, fast forward, rewind, frame back, frame forward, and a go-to time and date.
// Each button does what a host would (SetPlayControl, Goto); a label shows GetPlayControl.
// The widgets belong to the form; the bar must outlive no clicks after the form's loop ends.
#include <functional>
#include <string>

#include "platform/gui/form.h"

class TKeshSrvPush;

class PlaybackBar {
 public:
  static constexpr int kHeight = 32;

  PlaybackBar(platform::Form& form, TKeshSrvPush& control);
  // Lays the bar out in a strip of kHeight pixels starting at top.
  void Place(int top);
  // "PlayControl 1 PLAY", "PlayControl 6 GOTO", as the label shows it.
  std::string StateText() const;

 private:
  // A refused command (an update that did not reach the unit) shows its error; the label
  // follows the control either way.
  void Run(const std::function<void()>& command);
  void Refresh();

  TKeshSrvPush& control_;
  platform::Form& form_;
  platform::EditBox* time_;
  platform::EditBox* date_;
  platform::Label* state_;
};
