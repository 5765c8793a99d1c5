/*
 * Builds pictures holding a text or binary details header and checks which fields ReadImageDetails
 * writes from them, which header kind it reports and which debug lines it emits. The main body is
 * a table: a row gives a picture, the unit type, the user's formats and a function that turns a
 * prefilled set of details into the expected one. Because the read also starts from that prefilled
 * set, a field wrongly written or wrongly left alone shows up as a difference. Helper builders
 * place headers to the byte around the end of the search window. Two separate tests at the end
 * cover the debug output, which the table runs with tracing off.
 */
#include "display/image_details.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/core/debug_output.h"
#include "tests/display/details_fixtures.h"
#include "tests/support/case_names.h"

namespace {

using platform::LocaleFormats;

// The four members are date format, date separator, time separator and time format. Adjusted texts
// from a text header follow the formats in full, while a binary header takes only the order of
// day, month and year and the two separators from them.
const LocaleFormats kDayFirst{"dd/MM/yyyy", '/', ':', "HH:mm:ss"};
// Shows that difference: 1 February 2003 from a text header is adjusted to "2/1/03" and "10:00:00
// AM", but a binary header gives "12/31/2003" and "23:00:00", with a four-digit year and a 24-hour
// clock.
const LocaleFormats kMonthFirst{"M/d/yy", '/', ':', "h:mm:ss tt"};
const LocaleFormats kDotted{"dd.MM.yyyy", '.', '.', "HH.mm.ss"};
const LocaleFormats kYearFirst{"yyyy-MM-dd", '-', ':', "HH:mm:ss"};

// The unit type selects the dialect: this one has only text headers read, the two below only
// binary ones. A header of the other dialect counts as None and changes nothing.
constexpr CGITypeEnum kTalmor = CGITypeEnum::TALMOR;
constexpr CGITypeEnum kQuillonLite = CGITypeEnum::QUILLONLITE;
constexpr CGITypeEnum kQuillon = CGITypeEnum::QUILLON;

// Every field holds a value of its own, so a row shows exactly which fields a header wrote.
ImageDetails Prior() {
  // The strings are matched to the members by position, and all are text, so a reordering of the
  // members would still compile while the labels moved to the wrong fields.
  return {"prior Version", "prior SiteId", "prior Number", "prior Name", "prior ActiveAlarms", "prior Date",
          "prior Time", "prior Locale", "prior UTCoffset", "prior AdjustedDate", "prior AdjustedTime"};
}

// What a binary header writes: the five fields it does not carry become empty.
void BinaryFields(ImageDetails& d, std::string number, std::string name, std::string date, std::string time) {
  // AdjustedDate and AdjustedTime are not touched, so they must keep their prior texts: a binary
  // header's zone is already applied to the time that goes into Date and Time.
  d.Version = d.SiteId = d.ActiveAlarms = d.Locale = d.UTCoffset = "";
  d.Number = number;
  d.Name = name;
  d.Date = date;
  d.Time = time;
}

// One row of the table. Rows are initialised by position, so the order of these members matters to
// Cases().
struct DetailsCase {
  const char* Name;
  Bytes Picture;
  CGITypeEnum CgiType;
  // The user's formats for output; they do not affect how a text header's date is read.
  LocaleFormats Formats;
  DetailsHeaderKind Found;
  // Sets only the fields that should change; an empty function therefore states that the read must
  // leave everything as it was.
  std::function<void(ImageDetails&)> Changes;  // applied to Prior() to give the expected details
};

void PrintTo(const DetailsCase& c, std::ostream* os) { *os << c.Name; }

// With W for the window size, the filler puts the segment at 2 + (W - 2 - 62 - 5) = W - 67, and
// the name, 62 bytes further on, at W - 5. Only "Camer" lies inside.
Bytes NameRunningToWindowEnd() {
  // Name starts five bytes before the window ends and has no NUL inside it.
  BinaryRecord record;
  record.Name = "CameraWithAVeryLongName";
  // Without the terminator no NUL follows the name at all, so the window's end is what has to stop
  // the read.
  record.NameTerminated = false;
  return BinaryHeaderPicture(record, kDetailsSearchWindow - 2 - 62 - 5);
}

// Two marker bytes plus W - 3 of filler put FF at W - 1. Both bytes of the marker must lie inside
// the window for the header to be found.
Bytes MarkerSplitByWindowEnd() {
  // FF is the window's last byte, FE the first byte past it.
  return TextHeaderPicture("Name: Late\r\n", kDetailsSearchWindow - 3);
}

// Three binary segments in a row, of which only the last qualifies, so the search has to go on
// after rejecting a candidate.
Bytes NotQuillonThenQuillon() {
  BinaryRecord other;
  // The explicit length keeps the bytes after the first NUL, where a view made from the bare
  // literal would end.
  other.Identifier = {"JFIF\0\1\1\0", 8};
  // Each record has its own camera number (1, 2 and the default 7), so the Number read tells which
  // one was accepted; the expected value is 7.
  other.Camera = 1;
  Bytes bytes = BinaryHeaderPicture(other);
  BinaryRecord longer;
  longer.Identifier = {"QuillonX", 8};  // no NUL after the seven letters
  longer.Camera = 2;
  Bytes second = BinaryHeaderPicture(longer);
  bytes.insert(bytes.end(), second.begin(), second.end());
  Bytes third = BinaryHeaderPicture({});
  bytes.insert(bytes.end(), third.begin(), third.end());
  return bytes;
}

// A scan that skipped both FF bytes after failing to match them as a pair would step over the real
// marker.
Bytes DoubledMarkerByte() {
  Bytes bytes = TextHeaderPicture("Name: Gate\r\n");
  bytes.insert(bytes.begin() + 2, 0xFF);  // FF FF FE: the marker starts at the second FF
  return bytes;
}

// The segment starts at 2 + (W - 2 - 32) = W - 32, so its identifier is complete inside the window
// and yet the result must be None.
Bytes QuillonCutBeforeCameraByte() {
  // The camera byte (offset 32) is the first byte past the window.
  return BinaryHeaderPicture({}, kDetailsSearchWindow - 2 - 32);
}

// Dates in text headers are day first whatever the user's formats, so this is 1 February.
const std::string kGateHeader = "Number: 3\r\nName: Gate\r\nDate: 01/02/2003\r\nTime: 10:00:00\r\nUTCoffset: 0\r\n";

// Zone bytes in the binary rows hold signed whole hours in the upper six bits and daylight hours
// in the lower two. 0x05 is 1 + 1 = 2 hours, 0xFC is -1 + 0, and 31 << 2 | 3 is 31 + 3 = 34 hours,
// which takes 19/01/2038 03:14:07 to 20/01/2038 13:14:07.
std::vector<DetailsCase> Cases() {
  // Filler in the text rows sets where the marker falls. W - 4 puts FF FE in the window's last two
  // bytes, so the header is found but its length is not readable; W - 2 puts FF at W, outside, and
  // nothing is found.
  return {
      {"text header: fields and adjusted time", TextHeaderPicture(kGateHeader), kTalmor, kDayFirst,
       DetailsHeaderKind::Text,
       [](ImageDetails& d) {
         d.Number = "3", d.Name = "Gate", d.Date = "01/02/2003", d.Time = "10:00:00", d.UTCoffset = "0";
         // An offset of 0 leaves the time as it is, but the adjusted texts must still be written.
         d.AdjustedDate = "01/02/2003", d.AdjustedTime = "10:00:00";
       }},
      {"text header: adjusted in the user's formats", TextHeaderPicture(kGateHeader), kTalmor, kMonthFirst,
       DetailsHeaderKind::Text,
       [](ImageDetails& d) {
         d.Number = "3", d.Name = "Gate", d.Date = "01/02/2003", d.Time = "10:00:00", d.UTCoffset = "0";
         d.AdjustedDate = "2/1/03", d.AdjustedTime = "10:00:00 AM";
       }},
      {"text header: every key, Site-ID skipped, value with colons",
       TextHeaderPicture("Version: 2.1\r\nSite-ID: wrong\r\nSite-Id: North\r\nActive-alarms: 1:3\r\n"
                         "Locale: en-GB\r\nname: lower\r\nNoColonHere\r\n"),
       kTalmor, kDayFirst, DetailsHeaderKind::Text,
       [](ImageDetails& d) { d.Version = "2.1", d.SiteId = "North", d.ActiveAlarms = "1:3", d.Locale = "en-GB"; }},
      {"text header: offset 60 crosses into the new year",
       TextHeaderPicture("Date: 31/12/2003\r\nTime: 23:30:00\r\nUTCoffset: 60\r\n"), kTalmor, kDayFirst,
       DetailsHeaderKind::Text,
       [](ImageDetails& d) {
         d.Date = "31/12/2003", d.Time = "23:30:00", d.UTCoffset = "60";
         // The offset is in minutes and is added: 23:30 plus 60 gives 00:30 on the next day.
         d.AdjustedDate = "01/01/2004", d.AdjustedTime = "00:30:00";
       }},
      {"text header: offset -1500 subtracts 60 minutes; separators may be any character",
       TextHeaderPicture("Date: 01-01.2004\r\nTime: 00:30:00\r\nUTCoffset: -1500\r\n"), kTalmor, kDayFirst,
       DetailsHeaderKind::Text,
       [](ImageDetails& d) {
         d.Date = "01-01.2004", d.Time = "00:30:00", d.UTCoffset = "-1500";
         // Of the 1500 minutes, 1440 make a whole day and drop out; the remaining 60 are taken
         // from 00:30 on 1 January.
         d.AdjustedDate = "31/12/2003", d.AdjustedTime = "23:30:00";
       }},
      {"text header: the last line with a key wins, the prefix alone gives an empty value",
       TextHeaderPicture("Name: First\r\nName: Second\r\nNumber: \r\n"), kTalmor, kDayFirst, DetailsHeaderKind::Text,
       [](ImageDetails& d) { d.Name = "Second", d.Number = ""; }},
      {"text header: a line shorter than its prefix keeps the old value",
       TextHeaderPicture("Name:\r\nNumber: 4\r\n"), kTalmor, kDayFirst, DetailsHeaderKind::Text,
       [](ImageDetails& d) { d.Number = "4"; }},
      {"text header: the text is cut at the segment length",
       TextHeaderPicture("Name: Gate\r\nNumber: 4\r\n", 0, 2 + 12 + 9), kTalmor, kDayFirst, DetailsHeaderKind::Text,
       [](ImageDetails& d) { d.Name = "Gate", d.Number = "4"; }},
      {"text header: a segment longer than the window is cut at the window's end",
       TextHeaderPicture("Name: " + std::string(3000, 'x'), 0, 0xFFFF), kTalmor, kDayFirst, DetailsHeaderKind::Text,
       [](ImageDetails& d) { d.Name = std::string(kDetailsSearchWindow - 2 - 4 - 6, 'x'); }},
      {"text header: the marker byte may follow another FF", DoubledMarkerByte(), kTalmor, kDayFirst,
       DetailsHeaderKind::Text, [](ImageDetails& d) { d.Name = "Gate"; }},
      {"text header: values that do not read leave the adjusted texts",
       TextHeaderPicture("Date: 31/02/2003\r\nTime: 10:00:00\r\nUTCoffset: 0\r\n"), kTalmor, kDayFirst,
       DetailsHeaderKind::Text,
       [](ImageDetails& d) { d.Date = "31/02/2003", d.Time = "10:00:00", d.UTCoffset = "0"; }},
      {"text header: a time that does not read",
       TextHeaderPicture("Date: 01/02/2003\r\nTime: ten o'clock\r\nUTCoffset: 0\r\n"), kTalmor, kDayFirst,
       DetailsHeaderKind::Text,
       [](ImageDetails& d) { d.Date = "01/02/2003", d.Time = "ten o'clock", d.UTCoffset = "0"; }},
      {"text header: an offset that is not a number",
       TextHeaderPicture("Date: 01/02/2003\r\nTime: 10:00:00\r\nUTCoffset: 1h\r\n"), kTalmor, kDayFirst,
       DetailsHeaderKind::Text,
       [](ImageDetails& d) { d.Date = "01/02/2003", d.Time = "10:00:00", d.UTCoffset = "1h"; }},
      {"text header: an empty offset", TextHeaderPicture("Date: 01/02/2003\r\nTime: 10:00:00\r\nUTCoffset: \r\n"),
       kTalmor, kDayFirst, DetailsHeaderKind::Text,
       [](ImageDetails& d) { d.Date = "01/02/2003", d.Time = "10:00:00", d.UTCoffset = ""; }},
      {"text header: a segment length below 2 gives no text", TextHeaderPicture(kGateHeader, 0, 1), kTalmor,
       kDayFirst, DetailsHeaderKind::Text, [](ImageDetails&) {}},
      {"text header: a length field past the window gives no text",
       TextHeaderPicture(kGateHeader, kDetailsSearchWindow - 4), kTalmor, kDayFirst, DetailsHeaderKind::Text,
       [](ImageDetails&) {}},
      {"text header: beyond the window it is not found",
       TextHeaderPicture(kGateHeader, kDetailsSearchWindow - 2), kTalmor, kDayFirst,
       DetailsHeaderKind::None, [](ImageDetails&) {}},
      {"text header: a marker split by the window's end is not found", MarkerSplitByWindowEnd(), kTalmor, kDayFirst,
       DetailsHeaderKind::None, [](ImageDetails&) {}},
      {"text header: ignored from a QUILLON unit", TextHeaderPicture(kGateHeader), kQuillon, kDayFirst,
       DetailsHeaderKind::None, [](ImageDetails&) {}},
      {"text header: ignored from a QUILLONLITE unit", TextHeaderPicture(kGateHeader), kQuillonLite, kDayFirst,
       DetailsHeaderKind::None, [](ImageDetails&) {}},

      {"binary header: zone +1 with one daylight hour", BinaryHeaderPicture({.Zone = 0x05}), kQuillon, kDayFirst,
       DetailsHeaderKind::Binary, [](ImageDetails& d) { BinaryFields(d, "7", "Gate", "01/01/2004", "02:00:00"); }},
      {"binary header: zone -1 goes back a year", BinaryHeaderPicture({.Zone = 0xFC}), kQuillonLite, kDayFirst,
       DetailsHeaderKind::Binary, [](ImageDetails& d) { BinaryFields(d, "7", "Gate", "31/12/2003", "23:00:00"); }},
      {"binary header: month first, year still four digits", BinaryHeaderPicture({.Zone = 0xFC}), kQuillon,
       kMonthFirst, DetailsHeaderKind::Binary,
       [](ImageDetails& d) { BinaryFields(d, "7", "Gate", "12/31/2003", "23:00:00"); }},
      {"binary header: dotted separators", BinaryHeaderPicture({.Zone = 0xFC}), kQuillon, kDotted,
       DetailsHeaderKind::Binary, [](ImageDetails& d) { BinaryFields(d, "7", "Gate", "31.12.2003", "23.00.00"); }},
      {"binary header: year first", BinaryHeaderPicture({.Zone = 0xFC}), kQuillon, kYearFirst,
       DetailsHeaderKind::Binary, [](ImageDetails& d) { BinaryFields(d, "7", "Gate", "2003-12-31", "23:00:00"); }},
      {"binary header: a format without the separator gives day, month, year", BinaryHeaderPicture({.Zone = 0xFC}),
       kQuillon, LocaleFormats{"d MMMM yyyy", '/', ':', "HH:mm:ss"}, DetailsHeaderKind::Binary,
       [](ImageDetails& d) { BinaryFields(d, "7", "Gate", "31/12/2003", "23:00:00"); }},
      {"binary header: leap day, camera byte unsigned",
       BinaryHeaderPicture({.Seconds = 951782400 + 3723, .Camera = 200, .Name = ""}), kQuillon, kDayFirst,
       DetailsHeaderKind::Binary, [](ImageDetails& d) { BinaryFields(d, "200", "", "29/02/2000", "01:02:03"); }},
      {"binary header: before 1970", BinaryHeaderPicture({.Seconds = -1}), kQuillon, kDayFirst,
       DetailsHeaderKind::Binary, [](ImageDetails& d) { BinaryFields(d, "7", "Gate", "31/12/1969", "23:59:59"); }},
      {"binary header: the latest time", BinaryHeaderPicture({.Seconds = 2147483647, .Zone = 31 << 2 | 3}), kQuillon,
       kDayFirst, DetailsHeaderKind::Binary,
       [](ImageDetails& d) { BinaryFields(d, "7", "Gate", "20/01/2038", "13:14:07"); }},
      {"binary header: only a NUL-terminated Quillon counts", NotQuillonThenQuillon(), kQuillon, kDayFirst,
       DetailsHeaderKind::Binary, [](ImageDetails& d) { BinaryFields(d, "7", "Gate", "01/01/2004", "00:00:00"); }},
      {"binary header: a name without NUL is cut at the window's end", NameRunningToWindowEnd(), kQuillon, kDayFirst,
       DetailsHeaderKind::Binary, [](ImageDetails& d) { BinaryFields(d, "7", "Camer", "01/01/2004", "00:00:00"); }},
      {"binary header: a record cut before its camera byte is not read", QuillonCutBeforeCameraByte(), kQuillon,
       kDayFirst, DetailsHeaderKind::None, [](ImageDetails&) {}},
      {"binary header: ignored from a TALMOR unit", BinaryHeaderPicture({}), kTalmor, kDayFirst,
       DetailsHeaderKind::None, [](ImageDetails&) {}},
      {"no header at all", Bytes{0xFF, 0xD8, 0xFF, 0xDB, 0xFF, 0xD9}, kQuillon, kDayFirst, DetailsHeaderKind::None,
       [](ImageDetails&) {}},
      {"an empty picture", Bytes{}, kTalmor, kDayFirst, DetailsHeaderKind::None, [](ImageDetails&) {}},
  };
}

// Lets a failed comparison show the kind by name instead of as a bare enum value.
const char* KindName(DetailsHeaderKind kind) {
  switch (kind) {
    case DetailsHeaderKind::None: return "None";
    case DetailsHeaderKind::Text: return "Text";
    case DetailsHeaderKind::Binary: return "Binary";
  }
  return "?";
}

}  // namespace

// gtest finds PrintTo through the argument's namespace, so this one stands outside the unnamed
// namespace. The bars between fields keep empty values and stray spaces visible.
void PrintTo(const ImageDetails& d, std::ostream* os) {
  *os << "{Version=" << d.Version << "| SiteId=" << d.SiteId << "| Number=" << d.Number << "| Name=" << d.Name
      << "| ActiveAlarms=" << d.ActiveAlarms << "| Date=" << d.Date << "| Time=" << d.Time << "| Locale=" << d.Locale
      << "| UTCoffset=" << d.UTCoffset << "| AdjustedDate=" << d.AdjustedDate
      << "| AdjustedTime=" << d.AdjustedTime << "}";
}

class DetailsHeaders : public testing::TestWithParam<DetailsCase> {};

TEST_P(DetailsHeaders, OfBothDialects) {
  const DetailsCase& row = GetParam();
  ImageDetails details = Prior();
  ImageDetails expected = Prior();
  row.Changes(expected);
  // Compared again after the read, to show that parsing leaves the picture's bytes alone.
  const Bytes before = row.Picture;
  // The checks here do not stop the test, so a wrong kind and wrong fields are reported together.
  // The last two arguments are the number shown in trace lines and the trace switch, off here.
  EXPECT_STREQ(KindName(ReadImageDetails(row.Picture, row.CgiType, details, row.Formats, 0, false)),
               KindName(row.Found));
  EXPECT_EQ(details, expected);
  EXPECT_EQ(row.Picture, before);
}

// gtest needs distinct test names within a suite, so two rows must not share a Name.
INSTANTIATE_TEST_SUITE_P(ReadImageDetails, DetailsHeaders, testing::ValuesIn(Cases()),
                         test_support::NamedBy(&DetailsCase::Name));

TEST(ReadImageDetails, ShortLineMessagesIgnoreTheTraceSwitch) {
  // A prefix includes the space after its colon. "Name:" and "Site-Id:" lack it and are reported
  // as short, "Active-alarms: " is complete with an empty value, and "UTCoffset" without a colon
  // is passed over silently.
  const Bytes picture = TextHeaderPicture("Name:\r\nActive-alarms: \r\nSite-Id:\r\nUTCoffset\r\n");
  platform::DebugCapture capture;
  ImageDetails details;
  ReadImageDetails(picture, kTalmor, details, kDayFirst, 2, false);
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"Name String To Short", "Site-ID String To Short"}));

  // Without this the second comparison would also see the lines of the first call.
  capture.Clear();
  ReadImageDetails(picture, kTalmor, details, kDayFirst, 2, true);
  // Tracing adds one line before the header lines are handled and one after them for the time
  // adjustment, both ending in the number passed in.
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"TServerPushDisplayThread::ReadImageDetails 2",
                                                       "Name String To Short", "Site-ID String To Short",
                                                       "TServerPushDisplayThread::AdjustTimeDate 2"}));
}

TEST(ReadImageDetails, TracesEvenWhenNoHeaderIsFound) {
  platform::DebugCapture capture;
  ImageDetails details;
  // A binary header is found here, yet no AdjustTimeDate line is expected: that step belongs to
  // text headers.
  ReadImageDetails(BinaryHeaderPicture({}), kQuillon, details, kDayFirst, 3, true);
  ReadImageDetails(Bytes{0xFF, 0xD8}, kQuillon, details, kDayFirst, 1, true);
  // With the switch off this call must add nothing, which is why only two lines are expected from
  // three calls.
  ReadImageDetails(Bytes{0xFF, 0xD8}, kQuillon, details, kDayFirst, 1, false);
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"TServerPushDisplayThread::ReadImageDetails 3",
                                                       "TServerPushDisplayThread::ReadImageDetails 1"}));
}
