/*
 * Saves a still and starts a recording without a user at the dialogs. The constructor installs a
 * dialog host of its own and starts a timer; the first tick that finds a JPEG picture in pane 0
 * stops the timer, sets the answers and runs the control's commands. The dialog host shares
 * failed_ and sets it on errors, and Finish turns it into the result.
 */
#include "tools/pushcam_view/command_line_saving.h"

#include <iostream>

#include "control/kesh_srv_push.h"
#include "display/kesh_srv_push_avi.h"
#include "display/pane_frame.h"
#include "platform/files/file_names.h"

namespace {
constexpr int kPollMs = 100;
}  // namespace

class CommandLineSaving::Dialogs final : public platform::DialogHost {
 public:
  Dialogs(platform::DialogHost& previous, bool& failed) : real_(previous), failed_(failed) {}

  std::optional<std::string> SaveAnswer;
  std::optional<platform::CompressorChoice> CompressorAnswer;

  void ShowMessage(const std::string& text) override { std::cerr << "pushcam-view: " << text << "\n"; }
  void ShowError(const std::string& text) override {
    std::cerr << "pushcam-view: " << text << "\n";
    failed_ = true;
  }
  // An answer serves one dialog and is then cleared, so a later save dialog reaches the previous
  // host.
  bool ExecuteSaveDialog(platform::SaveDialog& dialog) override {
    if (!SaveAnswer) return real_.ExecuteSaveDialog(dialog);
    dialog.FileName = *SaveAnswer;
    SaveAnswer.reset();
    return true;
  }
  bool ExecuteCompressorDialog(platform::CompressorChoice& choice) override {
    if (!CompressorAnswer) return real_.ExecuteCompressorDialog(choice);
    choice = *CompressorAnswer;
    CompressorAnswer.reset();
    return true;
  }
  void ShowModal(platform::Form& form) override { real_.ShowModal(form); }

 private:
  platform::DialogHost& real_;
  bool& failed_;
};

// previous_ is taken before the new host is installed, so that the destructor can put it back.
// Dialogs only binds its reference to failed_ here, as that member is initialised after dialogs_.
CommandLineSaving::CommandLineSaving(TKeshSrvPush& control, const ViewOptions& options)
    : control_(control), options_(options), previous_(platform::Dialogs()),
      dialogs_(std::make_unique<Dialogs>(previous_, failed_)), poll_(nullptr) {
  platform::SetDialogHost(dialogs_.get());
  poll_.SetInterval(kPollMs);
  poll_.OnTimer = [this] { SaveOnceAPictureIsShown(); };
  poll_.SetEnabled(true);
}

// The members are destroyed after this body, so the global host no longer points at dialogs_ when
// it goes.
CommandLineSaving::~CommandLineSaving() { platform::SetDialogHost(&previous_); }

void CommandLineSaving::SaveOnceAPictureIsShown() {
  if (!PaneJpegPicture(control_.Data.Panes, 0)) return;
  // Stopped before the commands run, so the saving happens once even if one of them lets the event
  // loop run.
  poll_.SetEnabled(false);
  if (options_.SnapshotPath) {
    const bool failedBefore = failed_;
    dialogs_->SaveAnswer = *options_.SnapshotPath;
    control_.SaveDisplayedImage();
    stillSaved_ = !failed_ || failedBefore;
    if (stillSaved_)
      std::cout << "pushcam-view: still saved to " << platform::WithExtension(*options_.SnapshotPath, ".JPG") << "\n";
  }
  if (options_.RecordPath) {
    dialogs_->SaveAnswer = *options_.RecordPath;
    platform::CompressorChoice choice;
    choice.Kind = options_.RecordMotionJpeg ? platform::CompressorChoice::Compressor::MotionJpeg
                                            : platform::CompressorChoice::Compressor::FullFrames;
    choice.Quality = options_.RecordQuality;
    dialogs_->CompressorAnswer = choice;
    control_.SaveAVI();
    recordingStarted_ = control_.GetRecordingAVI();
    if (recordingStarted_) {
      std::cout << "pushcam-view: recording to " << control_.GetAVIWriter()->Path() << "\n";
    } else {
      failed_ = true;  // why is told with the recording's end
    }
  }
  // A command that never opened its dialog leaves its answer behind; without this, the next such
  // dialog would be answered with it.
  dialogs_->SaveAnswer.reset();
  dialogs_->CompressorAnswer.reset();
}

bool CommandLineSaving::Finish() {
  poll_.SetEnabled(false);
  if (control_.GetAVIWriter()) control_.StopAVI();
  const bool picture = PaneJpegPicture(control_.Data.Panes, 0) != nullptr;
  // Both flags stay false if no tick ever found a picture, so a run with --record and no picture
  // ends here with false. An error shown through the dialog host makes the result false as well.
  if ((options_.SnapshotPath && !stillSaved_) || (options_.RecordPath && !recordingStarted_)) {
    if (!picture) std::cerr << "pushcam-view: no picture reached pane 0, so nothing was saved\n";
    failed_ = true;
  }
  return !failed_;
}
