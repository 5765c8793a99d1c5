#pragma once
// TPassword, the modal dialog that asks for the user name and password a unit's Basic
// authorization wants, and GetCredentials, which shows it and returns the Base64 text for the
// Authorization line. The plain texts live only until they are encoded.
#include <string>

#include "platform/gui/form.h"

class TPassword : public platform::Form {
 public:
  TPassword();
  ~TPassword() override;

  void btnOKClick();
  void btnCancelClick();
  // Base64 of UserName ":" PasswordText; empty (after a message box) when that is over 57
  // bytes. Both plain texts are wiped afterwards.
  std::string EncodeCredentials();

  // Filled by btnOKClick; empty after Cancel or the close box.
  std::string UserName;
  std::string PasswordText;

 private:
  platform::Label* Label1;
  platform::Label* Label2;
  platform::EditBox* User;
  platform::EditBox* Password;
  platform::Button* btnCancel;
  platform::Button* btnOK;
};

// Shows the dialog and returns the encoded credentials, or empty (too long, or the dialog
// failed). Window thread only.
std::string GetCredentials();
