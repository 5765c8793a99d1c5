/*
 * Checks the exact bytes of the HTTP requests built from a connection record, for live pictures,
 * playback and playback updates in each CGI dialect. Table rows start from one example record,
 * change it through a set-up function and compare the whole request text, so a moved parameter or
 * a missing line end fails. Building a request can also change the record: a go-to command is
 * replaced by the plain command that follows it, which is why some rows check the play control
 * afterwards. Separate tests cover a second build from the same record, a channel other than 0,
 * and the escaping of query text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "client/image_request.h"
#include "tests/support/case_names.h"

namespace {

// Camera 3, session 417, resolution Medium, no credentials, unless a case says otherwise.
std::unique_ptr<TConnectionRecord> ExampleRecord() {
  // Only index 0 is filled, as the table requests channel 0. The CGI type keeps its default, which
  // gives the display_pic.cgi form, so rows that don't set a type expect that path.
  auto record = std::make_unique<TConnectionRecord>();
  record->Settings.PaneCamera[0] = 3;
  record->Settings.Session[0] = 417;
  record->Settings.ChannelResolution[0] = ResolutionEnum::Medium;
  return record;
}

// The play control is a raw number and not the enumeration, so that a row can pass a value outside
// it, such as 9.
void Playback(TConnectionRecord& r, CGITypeEnum type, std::uint8_t playControl) {
  r.Settings.PlaybackActive = true;
  r.Settings.CGIType = type;
  r.Settings.PlayControl = playControl;
}

// The mask is sent as four hexadecimal digits with leading zeros, so 0x01FF becomes seq=01FF. Only
// the Sixteen, Nine and FiveOne rows expect it; the Quad and PinP rows set a mask and expect no
// seq at all.
void Cameras(TConnectionRecord& r, PaneLayout layout, std::uint16_t mask) {
  r.Settings.CGIType = CGITypeEnum::QUILLON;
  r.Settings.LayoutKind = layout;
  r.Settings.CameraMask = mask;
}

// The record stores the play control as a byte, so the enumerators are converted once here for the
// rows.
constexpr std::uint8_t kPlay = std::uint8_t(PlayControlEnum::PLAY);
constexpr std::uint8_t kFadv = std::uint8_t(PlayControlEnum::FADV);
constexpr std::uint8_t kFrev = std::uint8_t(PlayControlEnum::FREV);
constexpr std::uint8_t kGoto = std::uint8_t(GOTO);

// The mode picks the command sent along with the go-to: false gives STOP and leaves play control
// 0, true gives PLAY and leaves 1. Time and date are joined by a colon into 14:05:00:25:12:2003.
void GotoExample(TConnectionRecord& r, CGITypeEnum type, bool mode) {
  Playback(r, type, kGoto);
  r.Settings.GotoMode = mode;
  r.Settings.GotoTime = "14:05:00";
  r.Settings.GotoDate = "25:12:2003";
}

struct RequestCase {
  const char* name;
  // Changes a fresh example record, so no row sees the settings of another.
  std::function<void(TConnectionRecord&)> setUp;
  bool playbackUpdate;  // else the stream request of channel 0
  const char* bytes;
  // Needed where the build itself changes the record. It is an int so that -1 lies outside the
  // range of the stored byte.
  int playControlAfter = -1;  // -1: not checked
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it, a failing row would print as raw bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

// In the display_pic.cgi and replay_pic.cgi forms Dummy is the session plus one: 417 gives 418,
// and 32767 gives 32768, so the sum must not wrap at 16 bits. A resolution outside the enumeration
// is sent as hi, and an unknown play control as an empty mode, with the record left unchanged. The
// QUILLON dialect names FADV directly, while the other two send PLAY or RWND with fields=1. For a
// go-to, a TALMOR stream request uses local where the QUILLONLITE one uses time, but a playback
// update uses time for both.
const RequestCase kCases[] = {
    {"live QUILLON full", [](auto& r) { r.Settings.CGIType = CGITypeEnum::QUILLON; }, false,
     "GET /live.cgi?camera=3&quality=med&session=417 HTTP/1.0\r\n\r\n"},
    {"live QUILLON Sixteen", [](auto& r) { Cameras(r, PaneLayout::Sixteen, 0xFFFF); }, false,
     "GET /live.cgi?camera=3&seq=FFFF&quality=med&session=417 HTTP/1.0\r\n\r\n"},
    {"live QUILLON Nine", [](auto& r) { Cameras(r, PaneLayout::Nine, 0x01FF); }, false,
     "GET /live.cgi?camera=3&seq=01FF&quality=med&session=417 HTTP/1.0\r\n\r\n"},
    {"live QUILLON FiveOne, mask of small cameras", [](auto& r) { Cameras(r, PaneLayout::FiveOne, 0x0117); }, false,
     "GET /live.cgi?camera=3&seq=0117&quality=med&session=417 HTTP/1.0\r\n\r\n"},
    {"live QUILLON quad sends no seq", [](auto& r) { Cameras(r, PaneLayout::Quad, 0x000F); }, false,
     "GET /live.cgi?camera=3&quality=med&session=417 HTTP/1.0\r\n\r\n"},
    {"live QUILLON picture-in-picture sends no seq", [](auto& r) { Cameras(r, PaneLayout::PinP, 0x0003); }, false,
     "GET /live.cgi?camera=3&quality=med&session=417 HTTP/1.0\r\n\r\n"},
    {"live TALMOR", [](auto& r) { r.Settings.CGIType = CGITypeEnum::TALMOR; }, false,
     "GET /display_pic.cgi?cam=3&res=med&id=417&Dummy=418&fields=0 HTTP/1.0\r\n\r\n"},
    {"live QUILLONLITE, multi-camera layout too", [](auto& r) { r.Settings.CGIType = CGITypeEnum::QUILLONLITE; r.Settings.LayoutKind = PaneLayout::Sixteen; },
     false, "GET /display_pic.cgi?cam=3&res=med&id=417&Dummy=418&fields=0 HTTP/1.0\r\n\r\n"},
    {"low quality", [](auto& r) { r.Settings.ChannelResolution[0] = ResolutionEnum::Low; }, false,
     "GET /display_pic.cgi?cam=3&res=lo&id=417&Dummy=418&fields=0 HTTP/1.0\r\n\r\n"},
    {"resolution outside the enumeration", [](auto& r) { r.Settings.ChannelResolution[0] = ResolutionEnum(7); }, false,
     "GET /display_pic.cgi?cam=3&res=hi&id=417&Dummy=418&fields=0 HTTP/1.0\r\n\r\n"},
    {"highest session", [](auto& r) { r.Settings.Session[0] = 32767; }, false,
     "GET /display_pic.cgi?cam=3&res=med&id=32767&Dummy=32768&fields=0 HTTP/1.0\r\n\r\n"},
    {"with credentials", [](auto& r) { r.Credentials = "dXNlcjpwdw=="; }, false,
     "GET /display_pic.cgi?cam=3&res=med&id=417&Dummy=418&fields=0 HTTP/1.0\r\n"
     "Authorization: Basic dXNlcjpwdw==\r\n\r\n"},
    {"line ends in credentials cannot start a header", [](auto& r) { r.Credentials = "dXNl\r\nX: 1"; }, false,
     "GET /display_pic.cgi?cam=3&res=med&id=417&Dummy=418&fields=0 HTTP/1.0\r\n"
     "Authorization: Basic dXNlX: 1\r\n\r\n"},
    {"playback QUILLON PLAY", [](auto& r) { Playback(r, CGITypeEnum::QUILLON, kPlay); }, false,
     "GET /playback.cgi?camera=3&session=417&mode=PLAY HTTP/1.0\r\n\r\n"},
    {"playback QUILLON FADV", [](auto& r) { Playback(r, CGITypeEnum::QUILLON, kFadv); }, false,
     "GET /playback.cgi?camera=3&session=417&mode=FADV HTTP/1.0\r\n\r\n"},
    {"playback QUILLONLITE FADV", [](auto& r) { Playback(r, CGITypeEnum::QUILLONLITE, kFadv); }, false,
     "GET /replay_pic.cgi?cam=3&id=417&control=PLAY&fields=1&Dummy=418 HTTP/1.0\r\n\r\n"},
    {"playback TALMOR FREV", [](auto& r) { Playback(r, CGITypeEnum::TALMOR, kFrev); }, false,
     "GET /replay_pic.cgi?cam=3&id=417&control=RWND&fields=1&Dummy=418 HTTP/1.0\r\n\r\n"},
    {"playback command outside the table", [](auto& r) { Playback(r, CGITypeEnum::QUILLON, 9); }, false,
     "GET /playback.cgi?camera=3&session=417&mode= HTTP/1.0\r\n\r\n", 9},
    {"playback TALMOR GOTO then stop", [](auto& r) { GotoExample(r, CGITypeEnum::TALMOR, false); }, false,
     "GET /replay_pic.cgi?cam=3&id=417&control=STOP&local=14:05:00:25:12:2003&Dummy=418 HTTP/1.0\r\n\r\n", 0},
    {"playback QUILLONLITE GOTO then play", [](auto& r) { GotoExample(r, CGITypeEnum::QUILLONLITE, true); }, false,
     "GET /replay_pic.cgi?cam=3&id=417&control=PLAY&time=14:05:00:25:12:2003&Dummy=418 HTTP/1.0\r\n\r\n", 1},
    {"playback QUILLON GOTO", [](auto& r) { GotoExample(r, CGITypeEnum::QUILLON, true); }, false,
     "GET /playback.cgi?camera=3&session=417&mode=PLAY&goto_time=14:05:00:25:12:2003 HTTP/1.0\r\n\r\n", 1},
    {"go-to texts cannot inject",
     [](auto& r) {
       GotoExample(r, CGITypeEnum::QUILLON, true);
       // The space, ampersand, equals sign and hash become %20, %26, %3D and %23, so the text
       // cannot end its own parameter or add another.
       r.Settings.GotoTime = "1 2&a=b#c";
       // CR and LF become %0D%0A, so no header line can start here. The percent sign itself
       // becomes %25, and the byte 0x80 must give %80 even where char is signed. The colon stays
       // as it is, because it also separates time from date.
       r.Settings.GotoDate = "x\r\nHost: e%+?/\x80";
     },
     false,
     "GET /playback.cgi?camera=3&session=417&mode=PLAY&goto_time=1%202%26a%3Db%23c:x%0D%0AHost:%20e%25%2B%3F%2F%80"
     " HTTP/1.0\r\n\r\n",
     1},
    {"update QUILLON", [](auto& r) { Playback(r, CGITypeEnum::QUILLON, kFadv); }, true,
     "GET /update_playback.cgi?camera=3&session=417&mode=FADV HTTP/1.0\r\n\r\n"},
    {"update QUILLONLITE", [](auto& r) { Playback(r, CGITypeEnum::QUILLONLITE, kFadv); }, true,
     "GET /replay_pic.cgi?cam=3&id=417&control=PLAY&fields=1&Dummy=418 HTTP/1.0\r\n\r\n"},
    {"update QUILLON GOTO", [](auto& r) { GotoExample(r, CGITypeEnum::QUILLON, false); }, true,
     "GET /update_playback.cgi?camera=3&session=417&mode=STOP&goto_time=14:05:00:25:12:2003 HTTP/1.0\r\n\r\n", 0},
    {"update QUILLONLITE GOTO uses time", [](auto& r) { GotoExample(r, CGITypeEnum::QUILLONLITE, true); }, true,
     "GET /replay_pic.cgi?cam=3&id=417&control=PLAY&time=14:05:00:25:12:2003&Dummy=418 HTTP/1.0\r\n\r\n", 1},
    {"update TALMOR GOTO uses time too", [](auto& r) { GotoExample(r, CGITypeEnum::TALMOR, true); }, true,
     "GET /replay_pic.cgi?cam=3&id=417&control=PLAY&time=14:05:00:25:12:2003&Dummy=418 HTTP/1.0\r\n\r\n", 1},
    {"update never carries credentials",
     [](auto& r) { Playback(r, CGITypeEnum::QUILLON, kPlay); r.Credentials = "dXNlcjpwdw=="; }, true,
     "GET /update_playback.cgi?camera=3&session=417&mode=PLAY HTTP/1.0\r\n\r\n"},
};

class RequestBytes : public testing::TestWithParam<RequestCase> {};

TEST_P(RequestBytes, AreExactlyTheDialectsRequest) {
  const RequestCase& c = GetParam();
  auto record = ExampleRecord();
  c.setUp(*record);
  // Both builders take the record itself and not a copy, so a go-to changes the play control that
  // is checked below.
  const std::string bytes = c.playbackUpdate ? BuildPlaybackUpdate(*record) : BuildStreamRequest(*record, 0);
  EXPECT_EQ(bytes, c.bytes);
  if (c.playControlAfter >= 0) {
    EXPECT_EQ(record->Settings.PlayControl, c.playControlAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(ImageRequest, RequestBytes, testing::ValuesIn(kCases),
                         test_support::NamedBy(&RequestCase::name));

// The first build uses up the go-to and leaves play control 1, so the second one sends PLAY
// without a time. If the go-to stayed, each reconnection would jump back to the same moment.
TEST(ImageRequest, GotoIsSentOnceThenThePlainCommand) {
  auto record = ExampleRecord();
  GotoExample(*record, CGITypeEnum::TALMOR, true);
  // The text is dropped on purpose; only the change to the record matters here.
  BuildStreamRequest(*record, 0);
  EXPECT_EQ(BuildStreamRequest(*record, 0),
            "GET /replay_pic.cgi?cam=3&id=417&control=PLAY&Dummy=418 HTTP/1.0\r\n\r\n");
}

TEST(ImageRequest, ChannelValuesComeFromTheirOwnEntries) {
  auto record = ExampleRecord();
  record->Settings.CGIType = CGITypeEnum::QUILLON;
  record->Settings.LayoutKind = PaneLayout::Quad;
  // Entry 0 still holds camera 3, session 417 and medium quality, so a builder that read the wrong
  // index would show one of those in the request.
  record->Settings.PaneCamera[2] = 12;
  record->Settings.Session[2] = 9;
  record->Settings.ChannelResolution[2] = ResolutionEnum::High;
  EXPECT_EQ(BuildStreamRequest(*record, 2), "GET /live.cgi?camera=12&quality=hi&session=9 HTTP/1.0\r\n\r\n");
}

struct EncodingCase {
  const char* name;
  const char* text;
  const char* encoded;
};
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class QueryText : public testing::TestWithParam<EncodingCase> {};

// Letters, digits, the marks - . _ ~ and the colon pass unchanged; the other bytes in the rows
// become a percent sign and two upper-case hexadecimal digits, for example 0xFF as %FF and 0x01 as
// %01.
TEST_P(QueryText, KeepsOnlySafeBytes) { EXPECT_EQ(EncodeQueryText(GetParam().text), GetParam().encoded); }

INSTANTIATE_TEST_SUITE_P(ImageRequest, QueryText,
                         testing::Values(EncodingCase{"time", "12:30:05", "12:30:05"},
                                         EncodingCase{"date", "24:12:2003", "24:12:2003"},
                                         EncodingCase{"colons", "9:::", "9:::"},
                                         EncodingCase{"unreserved marks", "aZ-._~", "aZ-._~"},
                                         EncodingCase{"line ends and delimiters", "\r\n &#%+?=/",
                                                      "%0D%0A%20%26%23%25%2B%3F%3D%2F"},
                                         EncodingCase{"high and control bytes", "\xff\x01", "%FF%01"}),
                         test_support::NamedBy(&EncodingCase::name));

}  // namespace
