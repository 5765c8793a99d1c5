/*
 * Checks how a locale's date and time patterns are used and where they come from: writing a date
 * and a time with them, reading a typed time, and deriving them from strftime patterns. Each of
 * the three has a table of cases and a parameterised suite that takes its test names from a member
 * of the row. Formats builds the patterns that serve as input in the first two tables and as the
 * expected result in the third. The last test sets an override that other code in the process
 * would see, so it clears it again.
 */
#include <gtest/gtest.h>

#include "platform/core/locale_formats.h"
#include "tests/support/case_names.h"

namespace {

using platform::CalendarDateTime;
using platform::LocaleFormats;

// Sets the two patterns and their separators. Whatever else LocaleFormats may hold keeps its
// default.
LocaleFormats Formats(const char* date, char dateSeparator, const char* time, char timeSeparator) {
  LocaleFormats formats;
  formats.ShortDateFormat = date;
  formats.DateSeparator = dateSeparator;
  formats.LongTimeFormat = time;
  formats.TimeSeparator = timeSeparator;
  return formats;
}

struct FormatCase {
  const char* Name;
  LocaleFormats Formats;
  CalendarDateTime Value;
  const char* Date;
  const char* Time;
};

// The slash and the colon in a pattern stand for the locale's separator: d/M/yyyy with a dash
// gives 5-1-2004, and H:mm:ss with a full stop gives 7.03.00. A single letter leaves out the
// leading zero. In 12-hour form hour 0 is written as 12 AM and hour 12 as 12 PM, and a single t
// shortens the marker to its first letter.
const FormatCase kFormatCases[] = {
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

class LocaleFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LocaleFormatTest, FormatsDatesAndTimesInTheUsersOrder) {
  EXPECT_EQ(platform::FormatShortDate(GetParam().Value, GetParam().Formats), GetParam().Date);
  EXPECT_EQ(platform::FormatLongTime(GetParam().Value, GetParam().Formats), GetParam().Time);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleFormatTest, ::testing::ValuesIn(kFormatCases),
                         test_support::NamedBy(&FormatCase::Name));

// The parse table holds pointers to these two, so they have to live as long as the table does.
const LocaleFormats kColon = Formats("dd/MM/yyyy", '/', "HH:mm:ss", ':');
const LocaleFormats kDot = Formats("dd.MM.yyyy", '.', "HH.mm.ss", '.');

struct ParseCase {
  const char* What;
  const char* Text;
  const LocaleFormats* Formats;
  // No value means that the text must be refused.
  std::optional<CalendarDateTime> Expected;
};

// A time has no date, so results carry 1 January 1970, and missing seconds read as 0. A marker
// shifts the hour: 1:05 PM is 13:05, 12:00 am is hour 0 and 12:30pm stays at 12. Accepted texts
// have two or three groups parted by the locale's own separator, so 07:30:15 fails where the
// separator is a full stop. A marker after hour 13 is refused instead of ignored.
const ParseCase kParseCases[] = {
    {"hours minutes seconds", "13:05:59", &kColon, CalendarDateTime{1970, 1, 1, 13, 5, 59}},
    {"no seconds", "9:07", &kColon, CalendarDateTime{1970, 1, 1, 9, 7, 0}},
    {"blanks and a marker", " 1:05 PM ", &kColon, CalendarDateTime{1970, 1, 1, 13, 5, 0}},
    {"midnight in lower case", "12:00:00 am", &kColon, CalendarDateTime{1970, 1, 1, 0, 0, 0}},
    {"noon without a blank", "12:30pm", &kColon, CalendarDateTime{1970, 1, 1, 12, 30, 0}},
    {"the locale's own separator", "07.30.15", &kDot, CalendarDateTime{1970, 1, 1, 7, 30, 15}},
    {"another separator", "07:30:15", &kDot, std::nullopt},
    {"empty", "", &kColon, std::nullopt},
    {"hours alone", "13", &kColon, std::nullopt},
    {"hour 24", "24:00:00", &kColon, std::nullopt},
    {"minute 60", "12:60", &kColon, std::nullopt},
    {"second 61", "10:00:61", &kColon, std::nullopt},
    {"four groups", "1:2:3:4", &kColon, std::nullopt},
    {"marker after hour 13", "13:00 PM", &kColon, std::nullopt},
    {"unknown marker", "1:05 XM", &kColon, std::nullopt},
    {"three-digit hour", "123:00", &kColon, std::nullopt},
    {"letters", "ab:cd", &kColon, std::nullopt},
    {"negative hour", "-1:00", &kColon, std::nullopt},
};

class LocaleParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LocaleParseTest, ParsesTimesAsTheLocaleReadsThem) {
  EXPECT_EQ(platform::ParseTime(GetParam().Text, *GetParam().Formats), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Times, LocaleParseTest, ::testing::ValuesIn(kParseCases),
                         test_support::NamedBy(&ParseCase::What));

struct StrftimeCase {
  const char* Name;
  // TwelveHour is the pattern that %r in Time stands for.
  const char *Date, *Time, *TwelveHour;
  LocaleFormats Expected;
};

// %T and %r are spelled out into their fields, so %r with %I:%M:%S %p becomes hh:mm:ss tt. Fields
// without padding turn into single letters: %e to d, %-m to M, %k to H. A pattern with a name in
// it, such as %a, %b or %Z, is given up as a whole in favour of the default.
const StrftimeCase kStrftimeCases[] = {
    {"C library default", "%m/%d/%y", "%H:%M:%S", "%I:%M:%S %p", Formats("MM/dd/yy", '/', "HH:mm:ss", ':')},
    {"German", "%d.%m.%Y", "%T", "", Formats("dd.MM.yyyy", '.', "HH:mm:ss", ':')},
    {"US with 12-hour clock", "%m/%d/%Y", "%r", "%I:%M:%S %p", Formats("MM/dd/yyyy", '/', "hh:mm:ss tt", ':')},
    {"unpadded fields", "%e-%-m-%Y", "%k.%M", "", Formats("d-M-yyyy", '-', "H.mm", '.')},
    {"names fall back to the defaults", "%a %d %b %Y", "%H:%M:%S %Z", "", LocaleFormats{}},
};

class LocaleStrftimeTest : public ::testing::TestWithParam<StrftimeCase> {};

// Comparing field by field lets a failure show which pattern or separator is wrong.
TEST_P(LocaleStrftimeTest, ReadsTheCLibraryPatterns) {
  const StrftimeCase& c = GetParam();
  const LocaleFormats formats = platform::FormatsFromStrftime(c.Date, c.Time, c.TwelveHour);
  EXPECT_EQ(formats.ShortDateFormat, c.Expected.ShortDateFormat);
  EXPECT_EQ(formats.DateSeparator, c.Expected.DateSeparator);
  EXPECT_EQ(formats.LongTimeFormat, c.Expected.LongTimeFormat);
  EXPECT_EQ(formats.TimeSeparator, c.Expected.TimeSeparator);
}

INSTANTIATE_TEST_SUITE_P(Patterns, LocaleStrftimeTest, ::testing::ValuesIn(kStrftimeCases),
                         test_support::NamedBy(&StrftimeCase::Name));

TEST(LocaleFormatsTest, OverrideReplacesTheEnvironmentUntilCleared) {
  // Read before the override is set, so there is something to compare with once it has been
  // cleared.
  const LocaleFormats environment = platform::UserLocale();
  platform::SetUserLocaleOverride(Formats("M/d/yy", '/', "h:mm:ss tt", ':'));
  EXPECT_EQ(platform::UserLocale().ShortDateFormat, "M/d/yy");
  platform::ClearUserLocaleOverride();
  EXPECT_EQ(platform::UserLocale().ShortDateFormat, environment.ShortDateFormat);
}

}  // namespace
