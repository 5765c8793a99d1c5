#pragma once
// Everything that asks the user something goes through the dialog host: message boxes, the
// standard error box, the save dialog, the video compressor dialog and modal forms. The real host shows them; tests install
// a ScriptedDialogs that answers from a script and records what was shown.
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class Form;
class SaveDialog;

// The video compressor of a recording, as the compressor dialog offers it.
struct CompressorChoice {
  enum class Compressor { FullFrames, MotionJpeg };
  Compressor Kind = Compressor::FullFrames;  // full frames: uncompressed 24-bit pictures
  int Quality = 90;                          // 1 to 100, for Motion JPEG
  bool operator==(const CompressorChoice&) const = default;
};

class DialogHost {
 public:
  virtual ~DialogHost() = default;
  virtual void ShowMessage(const std::string& text) = 0;
  virtual void ShowError(const std::string& text) = 0;
  // True when the user chose a file; the dialog's FileName then holds it.
  virtual bool ExecuteSaveDialog(SaveDialog& dialog) = 0;
  // True when the user confirmed a compressor; choice holds the settings shown first and then
  // the chosen ones. A host without a compressor dialog takes the settings shown first (full
  // frames unless an earlier choice is passed in).
  virtual bool ExecuteCompressorDialog(CompressorChoice& choice);
  // Returns when the form has been closed.
  virtual void ShowModal(Form& form) = 0;
};

// The host in force: an installed one, else the one that shows real dialogs.
DialogHost& Dialogs();
// Installs a host (null: the real one again). The caller keeps ownership.
void SetDialogHost(DialogHost* host);

// A message box with one message and an OK button.
void ShowMessage(const std::string& text);
// The standard error box (an error that reached the top of an operation).
void ShowErrorBox(const std::string& text);

class SaveDialog : public Component {
 public:
  explicit SaveDialog(Component* owner);
  // "Description (*.ext)|*.ext" pairs, as the host shows them.
  std::string Filter;
  std::string FileName;
  bool Execute() { return Dialogs().ExecuteSaveDialog(*this); }
};

// Answers from queues, records what was asked; installs itself for its lifetime.
class ScriptedDialogs : public DialogHost {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;

  // Next answers to save dialogs: a file name, or std::nullopt for Cancel. With none queued
  // the dialog is cancelled.
  std::deque<std::optional<std::string>> SaveAnswers;
  // Next answers to compressor dialogs: a choice, or std::nullopt for Cancel. With none queued
  // the dialog is cancelled.
  std::deque<std::optional<CompressorChoice>> CompressorAnswers;
  // Next scripts for modal forms: each gets the form (fill edits, click a button). With none
  // queued the form is closed as by its close box.
  std::deque<std::function<void(Form&)>> ModalScripts;

  std::vector<std::string> Messages() const;
  std::vector<std::string> Errors() const;
  std::vector<std::string> SaveFilters() const;  // filter of each save dialog shown
  std::vector<CompressorChoice> CompressorDialogs() const;  // first settings of each one shown
  int ModalFormsShown() const;

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool ExecuteSaveDialog(SaveDialog& dialog) override;
  bool ExecuteCompressorDialog(CompressorChoice& choice) override;
  void ShowModal(Form& form) override;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> messages_;
  std::vector<std::string> errors_;
  std::vector<std::string> saveFilters_;
  std::vector<CompressorChoice> compressorDialogs_;
  int modalForms_ = 0;
};

}  // namespace platform
