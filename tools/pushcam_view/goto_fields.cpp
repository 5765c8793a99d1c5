/*
 * Turns the two typed go-to fields into texts of fixed width, or into a message about the first
 * problem found. CheckGotoFields trims both, splits them with Numbers, checks the time before the
 * date, and formats the result with TwoDigits, which TodayText shares.
 */
#include "tools/pushcam_view/goto_fields.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// The numbers between the separators, each of 1 to maxDigits digits; none for other text.
std::optional<std::vector<int>> Numbers(const std::string& text, char separator, std::size_t maxDigits) {
  std::vector<int> numbers;
  std::size_t digits = 0;
  int value = 0;
  // The added separator closes the last number: "8:15" gives 8 and 15, while "8:" or an empty text
  // meets a separator without digits and gives none.
  for (const char c : text + separator) {
    if (c == separator) {
      if (digits == 0) return std::nullopt;
      numbers.push_back(value);
      digits = 0;
      value = 0;
    } else if (c >= '0' && c <= '9' && ++digits <= maxDigits) {
      value = value * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Only spaces are trimmed; a tab stays and makes the field fail its check. A field of nothing
  // but spaces counts as empty.
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TwoDigits(int a, int b, int c, char separator, bool fourDigitLast) {
  char text[48];
  std::snprintf(text, sizeof text, fourDigitLast ? "%02d%c%02d%c%04d" : "%02d%c%02d%c%02d", a, separator, b, separator, c);
  return text;
}

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1 to 12, as it indexes the table. February has 29 days in 2000 and 2004 but 28 in
// 1900.
int DaysIn(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

GotoCheck CheckGotoFields(const std::string& timeField, const std::string& dateField) {
  const std::string time = Trimmed(timeField), date = Trimmed(dateField);
  GotoCheck check;
  const auto clock = Numbers(time, ':', 2);
  // Numbers accepts no sign, so only upper limits need checking. Two numbers are enough; missing
  // seconds become 00 below.
  if (!clock || clock->size() < 2 || clock->size() > 3 || (*clock)[0] > 23 || (*clock)[1] > 59 ||
      (clock->size() == 3 && (*clock)[2] > 59)) {
    check.Problem = time.empty() ? "give a time, 00:00:00 to 23:59:59" : "time " + time + " is not 00:00:00 to 23:59:59";
    return check;
  }
  const auto day = Numbers(date, '/', 4);
  // A short year is refused instead of being given a century: "2/1/04" has the year 4, below 1000.
  const bool shaped = day && day->size() == 3 && (*day)[0] < 100 && (*day)[1] < 100 && (*day)[2] >= 1000;
  // The month is checked before DaysIn uses it. For 31/04/2004, DaysIn gives 30 and the day is
  // refused.
  if (!shaped || (*day)[1] < 1 || (*day)[1] > 12 || (*day)[0] < 1 || (*day)[0] > DaysIn((*day)[1], (*day)[2])) {
    check.Problem = date.empty() ? "give a date as DD/MM/YYYY" : "date " + date + " is no day (DD/MM/YYYY)";
    return check;
  }
  check.Moment = GotoMoment{TwoDigits((*clock)[0], (*clock)[1], clock->size() == 3 ? (*clock)[2] : 0, ':', false),
                            TwoDigits((*day)[0], (*day)[1], (*day)[2], '/', true)};
  return check;
}

std::string TodayText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  // Copied at once, because localtime returns shared storage that a later call overwrites.
  const std::tm local = *std::localtime(&now);  // the GUI thread's only
  return TwoDigits(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, '/', true);
}
