#include "client/password.h"

#include <exception>

#include "client/base64.h"
#include "client/secret_text.h"
#include "platform/gui/dialogs.h"

namespace {

// Base64 turns 57 bytes into 76 characters, the most the connection record keeps.
constexpr std::size_t kMostPlainBytes = 57;

const platform::Font kLabelFont{"MS Sans Serif", 10, false, platform::kBlack};

template <class Control>
Control* Place(platform::Form& form, const char* name, int left, int top, int width, int height) {
  auto* control = new Control(&form, &form);
  control->SetName(name);
  control->SetBounds(left, top, width, height);
  return control;
}

}  // namespace

TPassword::TPassword() {
  SetName("Password");
  SetCaption("Authenification");
  SetPosition(264, 253);
  SetClientSize(331, 218);
  SetColour(platform::kButtonFace);
  SetFont(platform::Font{"MS Sans Serif", 8, false, platform::kBlack});

  Label1 = Place<platform::Label>(*this, "Label1", 24, 40, 72, 16);
  Label1->SetFont(kLabelFont);
  Label1->SetCaption("User Name:");
  Label2 = Place<platform::Label>(*this, "Label2", 24, 72, 63, 16);
  Label2->SetFont(kLabelFont);
  Label2->SetCaption("Password:");

  User = Place<platform::EditBox>(*this, "User", 104, 40, 177, 21);
  User->SetTabOrder(0);
  Password = Place<platform::EditBox>(*this, "Password", 104, 72, 177, 21);
  Password->SetTabOrder(1);
  Password->SetMasked(true);

  // Neither button is the dialog's default or cancel button; each closes the dialog itself.
  btnCancel = Place<platform::Button>(*this, "btnCancel", 216, 136, 65, 17);
  btnCancel->SetTabOrder(2);
  btnCancel->SetCaption("Cancel");
  btnCancel->OnClick = [this] { btnCancelClick(); };
  btnOK = Place<platform::Button>(*this, "btnOK", 144, 136, 65, 17);
  btnOK->SetTabOrder(3);
  btnOK->SetCaption("OK");
  btnOK->OnClick = [this] { btnOKClick(); };
}

TPassword::~TPassword() {
  WipeText(UserName);
  WipeText(PasswordText);
}

void TPassword::btnOKClick() {
  UserName = User->Text();
  PasswordText = Password->Text();
  // The typed texts are ours now; the boxes keep no copy while the dialog lives on.
  User->SetText("");
  Password->SetText("");
  Close();
}

void TPassword::btnCancelClick() {
  WipeText(UserName);
  WipeText(PasswordText);
  Close();
}

std::string TPassword::EncodeCredentials() {
  std::string plain;
  plain.reserve(UserName.size() + 1 + PasswordText.size());  // one allocation to wipe
  plain.append(UserName).append(":").append(PasswordText);
  WipeText(UserName);
  WipeText(PasswordText);
  if (plain.size() > kMostPlainBytes) {
    // Gone before the message, which waits for the user.
    WipeText(plain);
    platform::ShowMessage("User Name and Password to Long");
    return {};
  }
  std::string encoded = EncodeBase64(plain);
  WipeText(plain);
  return encoded;
}

std::string GetCredentials() {
  try {
    TPassword dialog;
    dialog.ShowModal();
    return dialog.EncodeCredentials();
  } catch (const std::exception&) {
    return {};
  }
}
