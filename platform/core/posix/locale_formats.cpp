#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

#include "platform/core/system_locale.h"

namespace platform {

namespace {

// A locale that is not set, or the plain C one, says nothing about the user: keep the defaults.
bool EnvironmentNamesLocale() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    const std::string name = value;
    return name != "C" && name != "POSIX" && !name.starts_with("C.");
  }
  return false;
}

}  // namespace

LocaleFormats SystemLocaleFormats() {
  if (!EnvironmentNamesLocale()) return {};
  locale_t locale = newlocale(LC_TIME_MASK, "", locale_t(0));
  if (locale == locale_t(0)) return {};
  const LocaleFormats formats = FormatsFromStrftime(nl_langinfo_l(D_FMT, locale), nl_langinfo_l(T_FMT, locale),
                                                    nl_langinfo_l(T_FMT_AMPM, locale));
  freelocale(locale);
  return formats;
}

}  // namespace platform
