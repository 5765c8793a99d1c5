#include "display/image_details.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/core/debug_output.h"

namespace {

using platform::CalendarDateTime;
using platform::LocaleFormats;

constexpr std::uint8_t kMarkerStart = 0xFF;
constexpr std::uint8_t kCommentMarker = 0xFE;
constexpr std::uint8_t kApp0Marker = 0xE0;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kMinutesPerDay = 1440;

// Binary record, offsets from the first marker byte.
constexpr std::size_t kIdentifierOffset = 4;
constexpr std::string_view kQuillonIdentifier{"Quillon\0", 8};
constexpr std::size_t kSecondsOffset = 24;
constexpr std::size_t kZoneOffset = 30;
constexpr std::size_t kCameraOffset = 32;
constexpr std::size_t kNameOffset = 62;

void Trace(bool traceEnabled, std::string_view operation, int channel) {
  if (!traceEnabled) return;
  std::string line = "TServerPushDisplayThread::";
  line += operation;
  line += ' ';
  line += std::to_string(channel);
  platform::DebugOutput(line);
}

// Proleptic Gregorian calendar on day numbers counted from 1970-01-01. Within 1970-2099 this is
// the same as "every fourth year a leap year"; outside it (a signed 32-bit time reaches back to
// 1901) it stays the true calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CalendarDateTime CivilFromSeconds(std::int64_t seconds) {
  std::int64_t days = seconds / kSecondsPerDay;
  std::int64_t secondOfDay = seconds % kSecondsPerDay;
  if (secondOfDay < 0) {
    secondOfDay += kSecondsPerDay;
    --days;
  }
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // 0 is March
  CalendarDateTime result;
  result.Day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  result.Month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  result.Year = int(yearOfEra + era * 400 + (result.Month <= 2));
  result.Hour = int(secondOfDay / 3600);
  result.Minute = int(secondOfDay / 60 % 60);
  result.Second = int(secondOfDay % 60);
  return result;
}

std::int64_t SecondsFromCivil(const CalendarDateTime& value) {
  return DaysFromCivil(value.Year, value.Month, value.Day) * kSecondsPerDay + value.Hour * 3600 +
         value.Minute * 60 + value.Second;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// ---- text header -----------------------------------------------------------------------------

struct TextKey {
  std::string_view Key;
  std::string ImageDetails::*Field;
  std::string_view TooShortMessage;
};

// Keys are compared case-sensitively. A value starts after the key, its colon and the one
// character that follows.
constexpr TextKey kTextKeys[] = {
    {"Version", &ImageDetails::Version, "Version String To Short"},
    {"Site-Id", &ImageDetails::SiteId, "Site-ID String To Short"},
    {"Number", &ImageDetails::Number, "Number String To Short"},
    {"Name", &ImageDetails::Name, "Name String To Short"},
    {"Active-alarms", &ImageDetails::ActiveAlarms, "Active-alarms String To Short"},
    {"Date", &ImageDetails::Date, "Date String To Short"},
    {"Time", &ImageDetails::Time, "Time String To Short"},
    {"Locale", &ImageDetails::Locale, "Locale String To Short"},
    {"UTCoffset", &ImageDetails::UTCoffset, "UTCoffset String To Short"},
};

void ReadTextLine(std::string_view line, ImageDetails& details) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view key = line.substr(0, colon);
  for (const TextKey& entry : kTextKeys) {
    if (entry.Key != key) continue;
    const std::size_t prefixLength = key.size() + 2;
    if (line.size() < prefixLength)
      platform::DebugOutput(entry.TooShortMessage);  // whatever the trace switch says
    else
      (details.*entry.Field).assign(line.substr(prefixLength));
    return;
  }
}

// The comment text is the segment length minus its two length bytes, cut at the window's end
// (a length below 2 gives no text).
void ReadTextHeader(std::span<const std::uint8_t> window, std::size_t marker, ImageDetails& details) {
  const std::size_t textStart = marker + 4;
  if (textStart > window.size()) return;
  const std::size_t segmentLength = std::size_t(window[marker + 2]) << 8 | window[marker + 3];
  const std::size_t textLength = segmentLength >= 2 ? segmentLength - 2 : 0;
  const std::size_t textEnd = std::min(window.size(), textStart + textLength);
  std::string_view text(reinterpret_cast<const char*>(window.data()) + textStart, textEnd - textStart);
  while (!text.empty()) {
    const std::size_t lineEnd = text.find("\r\n");
    ReadTextLine(text.substr(0, lineEnd), details);
    text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 2);
  }
}

// ---- binary header ---------------------------------------------------------------------------

// A "Quillon" record counts only when its identifier and every fixed field up to the camera
// byte lie in the window; the name is read as far as the window goes.
bool IsQuillonRecord(std::span<const std::uint8_t> window, std::size_t marker) {
  if (marker + kCameraOffset >= window.size()) return false;
  return std::memcmp(window.data() + marker + kIdentifierOffset, kQuillonIdentifier.data(),
                     kQuillonIdentifier.size()) == 0;
}

char* WriteDigits(char* out, int value, int width) {
  for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = char('0' + value % 10);
  return out + width;
}

// Positions of day (D), month (M) and year (Y) in the short date format: the first letter of each
// of the first three parts of the upper-cased format split at the date separator ('/' in a
// format also stands for the separator). A format that does not name all three gives D, M, Y.
std::array<char, 3> DateFieldOrder(const LocaleFormats& formats) {
  std::array<char, 3> order{};
  std::size_t part = 0;
  bool atPartStart = true;
  for (const char c : formats.ShortDateFormat) {
    if (c == formats.DateSeparator || c == '/') {
      if (++part == order.size()) break;
      atPartStart = true;
    } else if (atPartStart) {
      order[part] = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      atPartStart = false;
    }
  }
  std::array<char, 3> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  if (sorted != std::array<char, 3>{'D', 'M', 'Y'}) return {'D', 'M', 'Y'};
  return order;
}

// Worked example of the zone byte: 0x05 = 000001 01 is zone +1 hour with 1 daylight-saving
// hour; 0xFC = 111111 00 is zone -1 hour with none.
int ZoneShiftHours(std::uint8_t zone) {
  int zoneHours = zone >> 2;
  if (zoneHours >= 32) zoneHours -= 64;
  return zoneHours + (zone & 0x03);
}

void ReadBinaryHeader(std::span<const std::uint8_t> window, std::size_t marker, ImageDetails& details,
                      const LocaleFormats& formats) {
  const std::uint8_t* record = window.data() + marker;
  const std::int32_t utcSeconds = std::int32_t(std::uint32_t(record[kSecondsOffset]) << 24 |
                                               std::uint32_t(record[kSecondsOffset + 1]) << 16 |
                                               std::uint32_t(record[kSecondsOffset + 2]) << 8 |
                                               std::uint32_t(record[kSecondsOffset + 3]));
  const CalendarDateTime local =
      CivilFromSeconds(std::int64_t(utcSeconds) + std::int64_t(ZoneShiftHours(record[kZoneOffset])) * 3600);

  char time[8];
  char* out = WriteDigits(time, local.Hour, 2);
  *out++ = formats.TimeSeparator;
  out = WriteDigits(out, local.Minute, 2);
  *out++ = formats.TimeSeparator;
  WriteDigits(out, local.Second, 2);
  details.Time.assign(time, sizeof time);

  char date[10];
  out = date;
  bool first = true;
  for (const char field : DateFieldOrder(formats)) {
    if (!first) *out++ = formats.DateSeparator;
    first = false;
    if (field == 'D') out = WriteDigits(out, local.Day, 2);
    else if (field == 'M') out = WriteDigits(out, local.Month, 2);
    else out = WriteDigits(out, local.Year, 4);
  }
  details.Date.assign(date, std::size_t(out - date));

  details.Number = std::to_string(record[kCameraOffset]);
  const std::size_t nameStart = std::min(window.size(), marker + kNameOffset);
  const auto nameEnd = std::find(window.begin() + nameStart, window.end(), 0);
  details.Name.assign(window.begin() + nameStart, nameEnd);
  details.Version.clear();
  details.SiteId.clear();
  details.ActiveAlarms.clear();
  details.Locale.clear();
  details.UTCoffset.clear();
}

// ---- time adjustment -------------------------------------------------------------------------

std::optional<int> ReadDigits(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Day at characters 1-2, month at 4-5, year at 7-10; characters 3 and 6 may be anything.
std::optional<CalendarDateTime> ReadDate(std::string_view date) {
  if (date.size() < 10) return std::nullopt;
  const auto day = ReadDigits(date.substr(0, 2));
  const auto month = ReadDigits(date.substr(3, 2));
  const auto year = ReadDigits(date.substr(6, 4));
  if (!day || !month || !year || *month < 1 || *month > 12 || *day < 1 ||
      *day > DaysInMonth(*year, *month))
    return std::nullopt;
  CalendarDateTime result;
  result.Year = *year;
  result.Month = *month;
  result.Day = *day;
  return result;
}

// Signed decimal minutes, reduced to their time-of-day part (magnitude modulo one day) as they
// are read, so no length of number overflows.
std::optional<int> ReadOffsetMinutes(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int minutes = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    minutes = (minutes * 10 + (c - '0')) % kMinutesPerDay;
  }
  return negative ? -minutes : minutes;
}

}  // namespace

void AdjustTimeDate(ImageDetails& details, const LocaleFormats& formats, int channel, bool traceEnabled) {
  Trace(traceEnabled, "AdjustTimeDate", channel);
  std::optional<CalendarDateTime> base = ReadDate(details.Date);
  const std::optional<CalendarDateTime> timeOfDay = platform::ParseTime(details.Time, formats);
  const std::optional<int> offsetMinutes = ReadOffsetMinutes(details.UTCoffset);
  if (!base || !timeOfDay || !offsetMinutes) return;
  base->Hour = timeOfDay->Hour;
  base->Minute = timeOfDay->Minute;
  base->Second = timeOfDay->Second;
  const CalendarDateTime adjusted = CivilFromSeconds(SecondsFromCivil(*base) + std::int64_t(*offsetMinutes) * 60);
  details.AdjustedDate = platform::FormatShortDate(adjusted, formats);
  details.AdjustedTime = platform::FormatLongTime(adjusted, formats);
}

DetailsHeaderKind ReadImageDetails(std::span<const std::uint8_t> picture, CGITypeEnum cgiType, ImageDetails& details,
                                   const LocaleFormats& formats, int channel, bool traceEnabled) {
  Trace(traceEnabled, "ReadImageDetails", channel);
  const std::span<const std::uint8_t> window = picture.first(std::min(picture.size(), kDetailsSearchWindow));
  const bool textDialect = cgiType == CGITypeEnum::TALMOR;
  const std::uint8_t wantedMarker = textDialect ? kCommentMarker : kApp0Marker;
  // Every byte position is a candidate, not only segment boundaries; a marker counts only when
  // both of its bytes lie in the window.
  for (std::size_t i = 0; i + 1 < window.size(); ++i) {
    const void* hit = std::memchr(window.data() + i, kMarkerStart, window.size() - 1 - i);
    if (!hit) break;
    i = std::size_t(static_cast<const std::uint8_t*>(hit) - window.data());
    if (window[i + 1] != wantedMarker) continue;
    if (textDialect) {
      ReadTextHeader(window, i, details);
      AdjustTimeDate(details, formats, channel, traceEnabled);
      return DetailsHeaderKind::Text;
    }
    if (IsQuillonRecord(window, i)) {
      ReadBinaryHeader(window, i, details, formats);
      return DetailsHeaderKind::Binary;
    }
  }
  return DetailsHeaderKind::None;
}
