#include "platform/core/locale_formats.h"

#include <cctype>
#include <mutex>

#include "platform/core/system_locale.h"

namespace platform {

namespace {

// Turns a strftime pattern into the letter form (d, M, y, h, H, m, s, tt). Empty when the
// pattern holds a conversion the letter form cannot express (day or month names, for example).
std::optional<std::string> FromStrftime(const std::string& pattern, const std::string& twelveHourPattern) {
  std::string letters;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      letters += pattern[i];
      continue;
    }
    if (++i == pattern.size()) return std::nullopt;
    bool unpadded = false;
    while (i < pattern.size() && std::string_view("-_0^#EO").find(pattern[i]) != std::string_view::npos) {
      if (pattern[i] == '-') unpadded = true;
      ++i;
    }
    if (i == pattern.size()) return std::nullopt;
    switch (pattern[i]) {
      case 'd': letters += unpadded ? "d" : "dd"; break;
      case 'e': letters += "d"; break;
      case 'm': letters += unpadded ? "M" : "MM"; break;
      case 'y': letters += "yy"; break;
      case 'Y': letters += "yyyy"; break;
      case 'D': letters += "MM/dd/yy"; break;
      case 'F': letters += "yyyy-MM-dd"; break;
      case 'H': letters += unpadded ? "H" : "HH"; break;
      case 'k': letters += "H"; break;
      case 'I': letters += unpadded ? "h" : "hh"; break;
      case 'l': letters += "h"; break;
      case 'M': letters += unpadded ? "m" : "mm"; break;
      case 'S': letters += unpadded ? "s" : "ss"; break;
      case 'p': case 'P': letters += "tt"; break;
      case 'T': letters += "HH:mm:ss"; break;
      case 'R': letters += "HH:mm"; break;
      case 'r': {
        if (twelveHourPattern.find("%r") != std::string::npos) return std::nullopt;
        const auto twelveHour = FromStrftime(twelveHourPattern, "");
        if (!twelveHour) return std::nullopt;
        letters += *twelveHour;
        break;
      }
      case '%': letters += '%'; break;
      default: return std::nullopt;
    }
  }
  return letters;
}

bool HasAll(const std::string& format, std::string_view letters) {
  for (char letter : letters)
    if (format.find(letter) == std::string::npos) return false;
  return true;
}

// The first character of the format that is not a field letter.
char FirstSeparator(const std::string& format, std::string_view fieldLetters, char fallback) {
  for (char c : format)
    if (fieldLetters.find(c) == std::string_view::npos && c != ' ') return c;
  return fallback;
}

struct Settings {
  std::mutex mutex;
  std::optional<LocaleFormats> override;
  std::optional<LocaleFormats> environment;  // the system's, read once at first use
};

Settings& TheSettings() {
  static Settings settings;
  return settings;
}

std::string Number(int value, int minimumDigits) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (int(digits.size()) < minimumDigits) digits.insert(0, minimumDigits - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

// Walks the format: each run of one letter in fieldLetters becomes field(letter, run length),
// the placeholder separator becomes separator and everything else is copied.
template <typename Field>
std::string Expand(const std::string& format, std::string_view fieldLetters, char placeholder, char separator,
                   Field field) {
  std::string text;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    if (fieldLetters.find(c) == std::string_view::npos) {
      text += c == placeholder ? separator : c;
      ++i;
      continue;
    }
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    text += field(c, int(run));
    i += run;
  }
  return text;
}

}  // namespace

LocaleFormats FormatsFromLetters(const std::optional<std::string>& date, const std::optional<std::string>& time) {
  LocaleFormats formats;
  if (date && HasAll(*date, "dMy")) {
    formats.ShortDateFormat = *date;
    formats.DateSeparator = FirstSeparator(*date, "dMy", '/');
  }
  if (time && HasAll(*time, "m") && (HasAll(*time, "H") || HasAll(*time, "h"))) {
    formats.LongTimeFormat = *time;
    formats.TimeSeparator = FirstSeparator(*time, "hHmst", ':');
  }
  return formats;
}

LocaleFormats FormatsFromStrftime(const std::string& date, const std::string& time,
                                  const std::string& twelveHourTime) {
  return FormatsFromLetters(FromStrftime(date, twelveHourTime), FromStrftime(time, twelveHourTime));
}

LocaleFormats UserLocale() {
  Settings& settings = TheSettings();
  std::lock_guard lock(settings.mutex);
  if (settings.override) return *settings.override;
  if (!settings.environment) settings.environment = SystemLocaleFormats();
  return *settings.environment;
}

void SetUserLocaleOverride(const LocaleFormats& formats) {
  Settings& settings = TheSettings();
  std::lock_guard lock(settings.mutex);
  settings.override = formats;
}

void ClearUserLocaleOverride() {
  Settings& settings = TheSettings();
  std::lock_guard lock(settings.mutex);
  settings.override.reset();
}

std::string FormatShortDate(const CalendarDateTime& value, const LocaleFormats& formats) {
  return Expand(formats.ShortDateFormat, "dDMmyY", '/', formats.DateSeparator, [&](char letter, int run) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
      case 'd': return Number(value.Day, run > 1 ? 2 : 1);
      case 'm': return Number(value.Month, run > 1 ? 2 : 1);
      default: return run > 2 ? Number(value.Year, 4) : Number(value.Year % 100, 2);
    }
  });
}

std::string FormatLongTime(const CalendarDateTime& value, const LocaleFormats& formats) {
  const int twelveHour = value.Hour % 12 == 0 ? 12 : value.Hour % 12;
  const bool morning = value.Hour < 12;
  return Expand(formats.LongTimeFormat, "hHmMsStT", ':', formats.TimeSeparator, [&](char letter, int run) {
    const int digits = run > 1 ? 2 : 1;
    switch (letter) {
      case 'h': return Number(twelveHour, digits);
      case 'H': return Number(value.Hour, digits);
      case 'm': case 'M': return Number(value.Minute, digits);
      case 's': case 'S': return Number(value.Second, digits);
      default: return std::string(morning ? "AM" : "PM").substr(0, run > 1 ? 2 : 1);
    }
  });
}

std::optional<CalendarDateTime> ParseTime(const std::string& text, const LocaleFormats& formats) {
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  const auto readNumber = [&]() -> std::optional<int> {
    const std::size_t start = i;
    while (i < text.size() && i - start < 2 && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start || (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))) return std::nullopt;
    return std::stoi(text.substr(start, i - start));
  };

  skipBlanks();
  int parts[3] = {0, 0, 0};
  int count = 0;
  for (; count < 3; ++count) {
    if (count > 0) {
      if (i >= text.size() || text[i] != formats.TimeSeparator) break;
      ++i;
    }
    const auto number = readNumber();
    if (!number) return std::nullopt;
    parts[count] = *number;
  }
  if (count < 2) return std::nullopt;

  skipBlanks();
  std::string suffix;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
    suffix += char(std::toupper(static_cast<unsigned char>(text[i++])));
  skipBlanks();
  if (i != text.size()) return std::nullopt;

  int hour = parts[0];
  if (!suffix.empty()) {
    const bool morning = suffix == "AM" || suffix == "A";
    if (!morning && suffix != "PM" && suffix != "P") return std::nullopt;
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (morning ? 0 : 12);
  }
  if (hour > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  CalendarDateTime result;
  result.Hour = hour;
  result.Minute = parts[1];
  result.Second = parts[2];
  return result;
}

}  // namespace platform
