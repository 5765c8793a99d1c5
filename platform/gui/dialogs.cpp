/*
 * Routes each request for the user to one process-wide host, the installed one or else the
 * system's. ScriptedDialogs puts itself in that place on construction, takes its answers from the
 * front of its queues and records what it was asked. Its mutex guards the records and the taking
 * of answers, but is released before a modal form's script runs.
 */
#include "platform/gui/dialogs.h"

#include <atomic>

#include "platform/gui/form.h"
#include "platform/gui/system_dialogs.h"

namespace platform {

namespace {
std::atomic<DialogHost*> installedHost{nullptr};
}  // namespace

DialogHost& Dialogs() {
  // Loaded once, so the pointer tested is the one used even if another thread changes the host in
  // between.
  DialogHost* host = installedHost.load();
  return host ? *host : SystemDialogs();
}

void SetDialogHost(DialogHost* host) { installedHost.store(host); }

void ShowMessage(const std::string& text) { Dialogs().ShowMessage(text); }

void ShowErrorBox(const std::string& text) { Dialogs().ShowError(text); }

bool DialogHost::ExecuteCompressorDialog(CompressorChoice&) { return true; }

SaveDialog::SaveDialog(Component* owner) : Component(owner) {}

ScriptedDialogs::ScriptedDialogs() { SetDialogHost(this); }

ScriptedDialogs::~ScriptedDialogs() {
  // Only if nobody installed another host meanwhile.
  DialogHost* self = this;
  // The exchange happens only while installedHost still holds this object; testing and clearing in
  // one atomic step leaves no gap in which a newly installed host could be wiped out.
  installedHost.compare_exchange_strong(self, nullptr);
}

std::vector<std::string> ScriptedDialogs::Messages() const {
  // The list is copied under the lock, so the caller can go through it while other threads add
  // entries.
  std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<std::string> ScriptedDialogs::Errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

std::vector<std::string> ScriptedDialogs::SaveFilters() const {
  std::lock_guard lock(mutex_);
  return saveFilters_;
}

std::vector<CompressorChoice> ScriptedDialogs::CompressorDialogs() const {
  std::lock_guard lock(mutex_);
  return compressorDialogs_;
}

int ScriptedDialogs::ModalFormsShown() const {
  std::lock_guard lock(mutex_);
  return modalForms_;
}

void ScriptedDialogs::ShowMessage(const std::string& text) {
  std::lock_guard lock(mutex_);
  messages_.push_back(text);
}

void ScriptedDialogs::ShowError(const std::string& text) {
  std::lock_guard lock(mutex_);
  errors_.push_back(text);
}

bool ScriptedDialogs::ExecuteSaveDialog(SaveDialog& dialog) {
  std::optional<std::string> answer;
  {
    std::lock_guard lock(mutex_);
    // Recorded before an answer is looked for, so cancelled dialogs count too.
    saveFilters_.push_back(dialog.Filter);
    if (!SaveAnswers.empty()) {
      answer = std::move(SaveAnswers.front());
      SaveAnswers.pop_front();
    }
  }
  // Empty both when nothing was queued and when a queued Cancel was taken; FileName then keeps its
  // old value.
  if (!answer) return false;
  dialog.FileName = *answer;
  return true;
}

bool ScriptedDialogs::ExecuteCompressorDialog(CompressorChoice& choice) {
  std::optional<CompressorChoice> answer;
  {
    std::lock_guard lock(mutex_);
    // Must precede the assignment below, which overwrites the settings the dialog opened with.
    compressorDialogs_.push_back(choice);
    if (!CompressorAnswers.empty()) {
      answer = CompressorAnswers.front();
      CompressorAnswers.pop_front();
    }
  }
  if (!answer) return false;
  choice = *answer;
  return true;
}

void ScriptedDialogs::ShowModal(Form& form) {
  std::function<void(Form&)> script;
  {
    std::lock_guard lock(mutex_);
    ++modalForms_;
    if (!ModalScripts.empty()) {
      script = std::move(ModalScripts.front());
      ModalScripts.pop_front();
    }
  }
  // Run without the lock: a script may click a button that shows a message or another form, and
  // that call locks the same non-recursive mutex.
  if (script) script(form);
  // A script that left the form open, or no script at all: closed as by its close box.
  if (form.ModalOpen()) form.Close();
}

}  // namespace platform
