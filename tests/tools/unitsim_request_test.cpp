#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tools/unitsim/http_request.h"
#include "tools/unitsim/unit_request.h"

namespace unitsim {
namespace {

struct HeadCase {
  const char* What;
  const char* Received;
  std::optional<std::size_t> Length;
};

const HeadCase kHeadCases[] = {
    {"request line only", "GET /live.cgi HTTP/1.0\r\n", std::nullopt},
    {"blank line half there", "GET /live.cgi HTTP/1.0\r\n\r", std::nullopt},
    {"complete", "GET /live.cgi HTTP/1.0\r\n\r\n", 26},
    {"bytes after the head", "GET /a HTTP/1.0\r\nAuthorization: Basic eA==\r\n\r\nrest", 46},
    {"bare line feeds", "GET /a HTTP/1.0\n\n", 17},
    {"a blank line alone", "\r\n", std::nullopt},
};

class UnitsimRequestHead : public ::testing::TestWithParam<HeadCase> {};

TEST_P(UnitsimRequestHead, EndsAtTheFirstBlankLineOnly) {
  EXPECT_EQ(RequestHeadLength(GetParam().Received), GetParam().Length);
}

INSTANTIATE_TEST_SUITE_P(Heads, UnitsimRequestHead, ::testing::ValuesIn(kHeadCases),
                         test_support::NamedBy(&HeadCase::What));

TEST(UnitsimHttpRequest, ParametersAreReadByNameAndHeadersCaseInsensitively) {
  const auto request = ParseHttpRequest(
      "GET /replay_pic.cgi?id=417&cam=3&control=STOP&local=14:05:00:25:12:2003&Dummy=418 "
      "HTTP/1.0\r\nauthorization:  Basic bGFudGVybjptYW5nbw== \r\n\r\n");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->Method, "GET");
  EXPECT_EQ(request->Path, "/replay_pic.cgi");
  EXPECT_EQ(*request->Parameter("cam"), "3");
  EXPECT_EQ(*request->Parameter("local"), "14:05:00:25:12:2003");
  EXPECT_EQ(request->Parameter("camera"), nullptr);
  EXPECT_EQ(request->Header("Authorization"), "Basic bGFudGVybjptYW5nbw==");
  EXPECT_TRUE(CarriesCredentials(*request, "lantern", "mango"));
  EXPECT_FALSE(CarriesCredentials(*request, "lantern", "mango2"));
  EXPECT_FALSE(ParseHttpRequest("garbage\r\n\r\n"));
}

struct Base64Case {
  const char* What;
  const char* Plain;
  const char* Encoded;
};

const Base64Case kBase64Cases[] = {{"nothing", "", ""},
                                   {"one byte", ":", "Og=="},
                                   {"two bytes", "ab", "YWI="},
                                   {"three bytes", "abc", "YWJj"},
                                   {"a login", "lantern:mango", "bGFudGVybjptYW5nbw=="}};

class UnitsimBase64 : public ::testing::TestWithParam<Base64Case> {};

TEST_P(UnitsimBase64, PadsTheLastGroup) { EXPECT_EQ(Base64Encode(GetParam().Plain), GetParam().Encoded); }

INSTANTIATE_TEST_SUITE_P(Texts, UnitsimBase64, ::testing::ValuesIn(kBase64Cases),
                         test_support::NamedBy(&Base64Case::What));

constexpr auto kStop = PlaybackMode::Stop;

struct UnitRequestCase {
  const char* Name;
  const char* Target;
  RequestKind Kind;
  std::vector<int> Cameras;
  Quality Size;
  int Session;
  std::optional<PlaybackMode> Mode;
  std::optional<std::int64_t> Goto;
};

const UnitRequestCase kUnitRequestCases[] = {
      {"quillon live", "/live.cgi?camera=3&quality=med&session=417", RequestKind::LiveStream, {3},
       Quality::Medium, 417, std::nullopt, std::nullopt},
      {"quillon multi-camera", "/live.cgi?camera=1&seq=01FF&quality=lo&session=2",
       RequestKind::LiveStream, {1, 2, 3, 4, 5, 6, 7, 8, 9}, Quality::Low, 2, std::nullopt,
       std::nullopt},
      {"top bit is camera 16", "/live.cgi?camera=1&seq=8005&quality=hi&session=2",
       RequestKind::LiveStream, {1, 3, 16}, Quality::High, 2, std::nullopt, std::nullopt},
      {"talmor live", "/display_pic.cgi?cam=3&res=med&id=417&Dummy=418&fields=0",
       RequestKind::LiveStream, {3}, Quality::Medium, 417, std::nullopt, std::nullopt},
      {"unknown quality", "/live.cgi?camera=3&quality=best&session=1", RequestKind::LiveStream,
       {3}, Quality::High, 1, std::nullopt, std::nullopt},
      {"quillon playback", "/playback.cgi?camera=3&session=417&mode=PLAY",
       RequestKind::PlaybackStream, {3}, Quality::High, 417, PlaybackMode::Play, std::nullopt},
      {"quillon update go-to", "/update_playback.cgi?camera=3&session=9&mode=STOP&goto_time=14:05:00:25:12:2003",
       RequestKind::PlaybackUpdate, {3}, Quality::High, 9, kStop,
       std::int64_t(1072361100)},
      {"lite frame advance", "/replay_pic.cgi?cam=3&id=417&control=PLAY&fields=1&Dummy=418",
       RequestKind::ReplayPicture, {3}, Quality::High, 417, PlaybackMode::StepForward,
       std::nullopt},
      {"lite frame reverse", "/replay_pic.cgi?cam=3&id=417&control=RWND&fields=1&Dummy=418",
       RequestKind::ReplayPicture, {3}, Quality::High, 417, PlaybackMode::StepBack, std::nullopt},
      {"lite go-to", "/replay_pic.cgi?cam=2&id=5&control=PLAY&time=00:00:10:01:01:1970&Dummy=6",
       RequestKind::ReplayPicture, {2}, Quality::High, 5, PlaybackMode::Play, std::int64_t(10)},
      {"talmor go-to", "/replay_pic.cgi?cam=2&id=5&control=STOP&local=00:01:00:02:01:1970&Dummy=6",
       RequestKind::ReplayPicture, {2}, Quality::High, 5, kStop, std::int64_t(86400 + 60)},
      {"quillon verbs", "/playback.cgi?camera=1&session=1&mode=FREV", RequestKind::PlaybackStream,
       {1}, Quality::High, 1, PlaybackMode::StepBack, std::nullopt},
      {"unknown path", "/index.html", RequestKind::Unknown, {}, Quality::High, 0, std::nullopt,
       std::nullopt},
      {"camera out of range", "/live.cgi?camera=17&quality=hi&session=1", RequestKind::Unknown,
       {}, Quality::High, 0, std::nullopt, std::nullopt},
};

class UnitsimDialectRequest : public ::testing::TestWithParam<UnitRequestCase> {};

TEST_P(UnitsimDialectRequest, IsUnderstood) {
  const UnitRequestCase& row = GetParam();
  const auto http = ParseHttpRequest(std::string("GET ") + row.Target + " HTTP/1.0\r\n\r\n");
  ASSERT_TRUE(http);
  const UnitRequest request = InterpretRequest(*http, 16);
  EXPECT_EQ(request.Kind, row.Kind);
  if (row.Kind == RequestKind::Unknown) return;
  EXPECT_EQ(request.Cameras, row.Cameras);
  EXPECT_EQ(request.Size, row.Size);
  EXPECT_EQ(request.Session, row.Session);
  EXPECT_EQ(request.Command.Mode, row.Mode);
  EXPECT_EQ(request.Command.GotoSeconds, row.Goto);
}

INSTANTIATE_TEST_SUITE_P(Requests, UnitsimDialectRequest, ::testing::ValuesIn(kUnitRequestCases),
                         test_support::NamedBy(&UnitRequestCase::Name));

TEST(UnitsimUnitRequest, OnlyGetForCamerasTheUnitHasIsServed) {
  const auto post = ParseHttpRequest("POST /live.cgi?camera=1 HTTP/1.0\r\n\r\n");
  ASSERT_TRUE(post);
  EXPECT_EQ(InterpretRequest(*post, 16).Kind, RequestKind::Unknown);
  const auto masked = ParseHttpRequest("GET /live.cgi?camera=1&seq=0031 HTTP/1.0\r\n\r\n");
  ASSERT_TRUE(masked);
  EXPECT_EQ(InterpretRequest(*masked, 4).Cameras, std::vector<int>{1});
  const auto beyond = ParseHttpRequest("GET /live.cgi?camera=1&seq=0030 HTTP/1.0\r\n\r\n");
  ASSERT_TRUE(beyond);
  EXPECT_EQ(InterpretRequest(*beyond, 4).Kind, RequestKind::Unknown);
}

}  // namespace
}  // namespace unitsim
