#pragma once
// The user's date and time formats, read from the environment's locale (LC_TIME), overridable
// for tests. Format strings use the letters d, M, y (dates) and h/H, m, s (times).
#include <optional>
#include <string>

namespace platform {

struct LocaleFormats {
  std::string ShortDateFormat = "dd/MM/yyyy";  // e.g. "M/d/yy", "dd.MM.yyyy"
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string LongTimeFormat = "HH:mm:ss";
};

// The formats in force: an override if one is set, else those of the environment's locale.
LocaleFormats UserLocale();
void SetUserLocaleOverride(const LocaleFormats& formats);
void ClearUserLocaleOverride();

// The formats a C library locale gives as strftime patterns (its D_FMT, T_FMT and T_FMT_AMPM).
// A pattern the letter form cannot express (day or month names, say) keeps its default.
LocaleFormats FormatsFromStrftime(const std::string& date, const std::string& time,
                                  const std::string& twelveHourTime);

struct CalendarDateTime {
  int Year = 1970, Month = 1, Day = 1;
  int Hour = 0, Minute = 0, Second = 0;
  bool operator==(const CalendarDateTime&) const = default;
};

// Date in ShortDateFormat (d, dd, M, MM, yy, yyyy; other characters as written, '/' becomes
// DateSeparator) and time in LongTimeFormat (h, hh, H, HH, m, mm, s, ss, t/tt for AM/PM).
std::string FormatShortDate(const CalendarDateTime& value, const LocaleFormats& formats);
std::string FormatLongTime(const CalendarDateTime& value, const LocaleFormats& formats);

// Reads a time of day as the user's locale reads one: hours, minutes and optionally seconds
// separated by TimeSeparator, with an optional AM/PM suffix. Empty when it does not parse.
std::optional<CalendarDateTime> ParseTime(const std::string& text, const LocaleFormats& formats);

}  // namespace platform
