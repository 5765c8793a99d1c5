#pragma once
// --snapshot and --record: once pane 0 shows a picture, the still is saved and the recording
// started through the control's own commands, their dialogs answered from the command line.
// Messages and errors of those commands go to standard error (an unattended run has nobody
// to close a message box); every other dialog goes to the host that was in force before. How
// the recording ended, or why it could not start, is told by the window (RecordingStatus).
#include <memory>
#include <optional>
#include <string>

#include "platform/core/timer.h"
#include "platform/gui/dialogs.h"
#include "tools/pushcam_view/options.h"

class TKeshSrvPush;

class CommandLineSaving {
 public:
  CommandLineSaving(TKeshSrvPush& control, const ViewOptions& options);
  ~CommandLineSaving();
  // Stops the recording; false when a still or a recording that was asked for did not happen.
  bool Finish();

 private:
  class Dialogs;
  void SaveOnceAPictureIsShown();

  TKeshSrvPush& control_;
  const ViewOptions& options_;
  platform::DialogHost& previous_;  // in force before, and again afterwards
  std::unique_ptr<Dialogs> dialogs_;
  platform::Timer poll_;
  bool stillSaved_ = false;
  bool recordingStarted_ = false;
  bool failed_ = false;
};
