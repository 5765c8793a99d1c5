#pragma once
// The strip of playback buttons pushcam-view shows under the control in a --playback window:
// stop, play, fast forward, rewind, frame back, frame forward, and a go-to time and date. Each
// button does what a host would (SetPlayControl, Goto), and a label says in words what the
// replay was last told. The go-to fields are checked before anything is sent; the date starts
// at today. No button takes the keyboard: Space plays or stops, Left and Right step a frame.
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
  // "playing", "go to 12:30:05 on 24/12/2003, then play", or what is wrong with the go-to fields.
  std::string StateText() const;
  // Space, Left and Right; other keys are not the bar's.
  void KeyDown(platform::Form::Key key);

 private:
  // A refused command (an update that did not reach the unit) shows its error; the label
  // follows the control either way.
  void Run(const std::function<void()>& command);
  void GoTo(bool play);
  void Refresh();
  void Show(const std::string& text);

  TKeshSrvPush& control_;
  platform::Form& form_;
  platform::EditBox* time_;
  platform::EditBox* date_;
  platform::Label* state_;
};
