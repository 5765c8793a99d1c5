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
  if (!dynamic_cast<TPassword*>(&form)) {
    previous_.ShowModal(form);
    return;
  }
  ++answered_;
  form.Find<platform::EditBox>("User")->SetText(user_);
  form.Find<platform::EditBox>("Password")->SetText(password_);
  form.Find<platform::Button>("btnOK")->Click();
}
