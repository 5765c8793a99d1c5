#pragma once
// Inside the platform layer: the system's own date and time formats, read by the backend.
#include <optional>
#include <string>

#include "platform/core/locale_formats.h"

namespace platform {

// The formats of the user's locale; the defaults where the system names none.
LocaleFormats SystemLocaleFormats();

// Formats from patterns already in the letter form; a missing pattern, or one without the
// fields a date (d, M, y) or a time (h or H, m) needs, keeps its default.
LocaleFormats FormatsFromLetters(const std::optional<std::string>& date, const std::optional<std::string>& time);

}  // namespace platform
