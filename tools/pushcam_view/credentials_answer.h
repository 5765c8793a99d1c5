#pragma once
// Answers the control's credentials dialog with the user name and password given on the
// command line, as OK would take them from its boxes, without showing it. Every other
// dialog goes to the host that was in force before. Installs itself for its lifetime and
// wipes the texts when it ends, the password already once it has answered: the control keeps
// the encoded credentials and asks no more.
#include <string>

#include "platform/gui/dialogs.h"

class CredentialsAnswer : public platform::DialogHost {
 public:
  CredentialsAnswer(std::string user, std::string password);
  ~CredentialsAnswer() override;
  CredentialsAnswer(const CredentialsAnswer&) = delete;
  CredentialsAnswer& operator=(const CredentialsAnswer&) = delete;

  int DialogsAnswered() const { return answered_; }

  void ShowMessage(const std::string& text) override { previous_.ShowMessage(text); }
  void ShowError(const std::string& text) override { previous_.ShowError(text); }
  bool ExecuteSaveDialog(platform::SaveDialog& dialog) override { return previous_.ExecuteSaveDialog(dialog); }
  bool ExecuteCompressorDialog(platform::CompressorChoice& choice) override {
    return previous_.ExecuteCompressorDialog(choice);
  }
  void ShowModal(platform::Form& form) override;

 private:
  platform::DialogHost& previous_;
  std::string user_;
  std::string password_;
  int answered_ = 0;
};
