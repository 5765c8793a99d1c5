#include "tools/pushcam_view/credentials_answer.h"

#include "client/password.h"
#include "client/secret_text.h"

CredentialsAnswer::CredentialsAnswer(std::string user, std::string password)
    : previous_(platform::Dialogs()), user_(std::move(user)), password_(std::move(password)) {
  platform::SetDialogHost(this);
}

CredentialsAnswer::~CredentialsAnswer() {
  platform::SetDialogHost(&previous_);
  WipeText(user_);
  WipeText(password_);
}

void CredentialsAnswer::ShowModal(platform::Form& form) {
  auto* dialog = dynamic_cast<TPassword*>(&form);
  if (!dialog) {
    previous_.ShowModal(form);
    return;
  }
  ++answered_;
  // The texts go into the dialog's answer as OK takes them from its boxes, but not through the
  // boxes: the toolkit keeps freed copies of what an edit box held, which a password must not
  // leave behind.
  dialog->UserName = user_;
  dialog->PasswordText = password_;
  WipeText(password_);
  dialog->Close();
}
