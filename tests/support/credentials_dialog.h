#pragma once
// A scripted user at the control's credentials dialog: types the texts and presses OK.
#include <functional>
#include <string>

#include "platform/gui/form.h"

namespace test_support {

inline std::function<void(platform::Form&)> TypeCredentials(std::string user, std::string password) {
  return [user = std::move(user), password = std::move(password)](platform::Form& form) {
    form.Find<platform::EditBox>("User")->SetText(user);
    form.Find<platform::EditBox>("Password")->SetText(password);
    form.Find<platform::Button>("btnOK")->Click();
  };
}

}  // namespace test_support
