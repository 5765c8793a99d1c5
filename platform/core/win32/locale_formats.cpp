#include <windows.h>

#include "platform/core/system_locale.h"

namespace platform {

namespace {

// The user's locale setting; empty when it cannot be read.
std::optional<std::string> LocaleText(LCTYPE item) {
  char text[100];
  const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, item, text, sizeof text);
  if (length <= 1) return std::nullopt;
  return std::string(text, length - 1);
}

// Windows patterns use the letter form already; one with day or month names (ddd, MMM),
// eras (g) or quoted text says more than the letter form can, so it keeps the default.
std::optional<std::string> Expressible(std::optional<std::string> pattern) {
  if (!pattern || pattern->find_first_of("g'") != std::string::npos) return std::nullopt;
  if (pattern->find("ddd") != std::string::npos || pattern->find("MMM") != std::string::npos)
    return std::nullopt;
  return pattern;
}

}  // namespace

LocaleFormats SystemLocaleFormats() {
  return FormatsFromLetters(Expressible(LocaleText(LOCALE_SSHORTDATE)), Expressible(LocaleText(LOCALE_STIMEFORMAT)));
}

}  // namespace platform
