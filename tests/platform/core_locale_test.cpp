/*
 * Pins down how dates and times are written and read under given locale patterns, how those
 * patterns are derived from strftime strings, and how an override displaces the environment's
 * locale. The table tests build their formats by hand, so their results do not depend on the
 * machine's settings, and a scoped trace names the failing row. The override test is the one that
 * reads the environment.
 */
#include <gtest/gtest.h>

#include "platform/locale_formats.h"

namespace {

using platform::CalendarDateTime;
using platform::LocaleFormats;

LocaleFormats Formats(const char* date, char dateSeparator, const char* time, char timeSeparator) {
  LocaleFormats formats;
  formats.ShortDateFormat = date;
  formats.DateSeparator = dateSeparator;
  formats.LongTimeFormat = time;
  formats.TimeSeparator = timeSeparator;
  return formats;
}

TEST(LocaleFormatsTest, FormatsDatesAndTimesInTheUsersOrder) {
  // In a pattern, '/' and ':' stand for the locale's separators: "d/M/yyyy" with '-' gives
  // 5-1-2004. A single letter leaves a number unpadded. Under h, hour 23 becomes 11 with PM and
  // hour 0 becomes 12 with AM, while a lone t keeps just the first letter of the marker.
  const struct {
    const char* name;
    LocaleFormats formats;
    CalendarDateTime value;
    const char* date;
    const char* time;
  } cases[] = {
      {"US short year, 12-hour", Formats("M/d/yy", '/', "h:mm:ss tt", ':'), {2003, 12, 31, 23, 5, 9}, "12/31/03",
       "11:05:09 PM"},
      {"German", Formats("dd.MM.yyyy", '.', "HH:mm:ss", ':'), {2004, 1, 5, 7, 0, 0}, "05.01.2004", "07:00:00"},
      {"slash means the separator", Formats("d/M/yyyy", '-', "H:mm:ss", '.'), {2004, 1, 5, 7, 3, 0}, "5-1-2004",
       "7.03.00"},
      {"midnight in 12-hour form", Formats("yyyy-MM-dd", '-', "hh:mm tt", ':'), {2010, 6, 30, 0, 30, 0},
       "2010-06-30", "12:30 AM"},
      {"noon, one-letter marker", Formats("dd/MM/yyyy", '/', "h:mm t", ':'), {2010, 6, 30, 12, 0, 0}, "30/06/2010",
       "12:00 P"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::FormatShortDate(c.value, c.formats), c.date);
    EXPECT_EQ(platform::FormatLongTime(c.value, c.formats), c.time);
  }
}

TEST(LocaleFormatsTest, ParsesTimesAsTheLocaleReadsThem) {
  const LocaleFormats colon = Formats("dd/MM/yyyy", '/', "HH:mm:ss", ':');
  const LocaleFormats dot = Formats("dd.MM.yyyy", '.', "HH.mm.ss", '.');
  // A parsed time carries the date 1970-01-01, and missing seconds count as 0. AM and PM are
  // accepted although the pattern is a 24-hour one: 1:05 PM gives 13, 12 am gives 0 and 12:30pm
  // stays 12. The separator must be the locale's own, so 07:30:15 is refused where '.' is set.
  const struct {
    const char* text;
    const LocaleFormats& formats;
    std::optional<CalendarDateTime> expected;
  } cases[] = {
      {"13:05:59", colon, CalendarDateTime{1970, 1, 1, 13, 5, 59}},
      {"9:07", colon, CalendarDateTime{1970, 1, 1, 9, 7, 0}},
      {" 1:05 PM ", colon, CalendarDateTime{1970, 1, 1, 13, 5, 0}},
      {"12:00:00 am", colon, CalendarDateTime{1970, 1, 1, 0, 0, 0}},
      {"12:30pm", colon, CalendarDateTime{1970, 1, 1, 12, 30, 0}},
      {"07.30.15", dot, CalendarDateTime{1970, 1, 1, 7, 30, 15}},
      {"07:30:15", dot, std::nullopt},
      {"", colon, std::nullopt},
      {"13", colon, std::nullopt},
      {"24:00:00", colon, std::nullopt},
      {"12:60", colon, std::nullopt},
      {"10:00:61", colon, std::nullopt},
      {"1:2:3:4", colon, std::nullopt},
      {"13:00 PM", colon, std::nullopt},
      {"1:05 XM", colon, std::nullopt},
      {"123:00", colon, std::nullopt},
      {"ab:cd", colon, std::nullopt},
      {"-1:00", colon, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(platform::ParseTime(c.text, c.formats), c.expected);
  }
}

TEST(LocaleFormatsTest, ReadsTheCLibraryPatterns) {
  // %T is short for hours, minutes and seconds, and %r takes its layout from the twelveHour
  // pattern, which the other rows leave unused. A day or month name in the date, or a zone in the
  // time, cannot be expressed, so that pattern falls back to its default together with its
  // separator.
  const struct {
    const char* name;
    const char *date, *time, *twelveHour;
    LocaleFormats expected;
  } cases[] = {
      {"C library default", "%m/%d/%y", "%H:%M:%S", "%I:%M:%S %p", Formats("MM/dd/yy", '/', "HH:mm:ss", ':')},
      {"German", "%d.%m.%Y", "%T", "", Formats("dd.MM.yyyy", '.', "HH:mm:ss", ':')},
      {"US with 12-hour clock", "%m/%d/%Y", "%r", "%I:%M:%S %p", Formats("MM/dd/yyyy", '/', "hh:mm:ss tt", ':')},
      {"unpadded fields", "%e-%-m-%Y", "%k.%M", "", Formats("d-M-yyyy", '-', "H.mm", '.')},
      {"names fall back to the defaults", "%a %d %b %Y", "%H:%M:%S %Z", "", LocaleFormats{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LocaleFormats formats = platform::FormatsFromStrftime(c.date, c.time, c.twelveHour);
    EXPECT_EQ(formats.ShortDateFormat, c.expected.ShortDateFormat);
    EXPECT_EQ(formats.DateSeparator, c.expected.DateSeparator);
    EXPECT_EQ(formats.LongTimeFormat, c.expected.LongTimeFormat);
    EXPECT_EQ(formats.TimeSeparator, c.expected.TimeSeparator);
  }
}

TEST(LocaleFormatsTest, OverrideReplacesTheEnvironmentUntilCleared) {
  // Read before the override is set, since this is the value that must return. The override lives
  // outside this test, so it has to be cleared before the end or later tests in the process would
  // see it.
  const LocaleFormats environment = platform::UserLocale();
  platform::SetUserLocaleOverride(Formats("M/d/yy", '/', "h:mm:ss tt", ':'));
  EXPECT_EQ(platform::UserLocale().ShortDateFormat, "M/d/yy");
  platform::ClearUserLocaleOverride();
  EXPECT_EQ(platform::UserLocale().ShortDateFormat, environment.ShortDateFormat);
}

}  // namespace
