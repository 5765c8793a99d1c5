#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/media/jpeg_picture.h"
#include "tests/support/case_names.h"
#include "tests/tools/unit_stream_client.h"
#include "tools/unitsim/simulated_unit.h"

namespace unitsim {
namespace {

using unitsim_test::Bytes;
using unitsim_test::Get;
using unitsim_test::UnitStreamClient;

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch()).count();
}

bool IsWholeJpeg(const Bytes& picture) {
  return picture.size() > 4 && picture[0] == 0xFF && picture[1] == 0xD8 &&
         picture[picture.size() - 2] == 0xFF && picture.back() == 0xD9;
}

class UnitsimWebServer : public ::testing::Test {
 protected:
  void StartUnit(UnitConfig config) {
    config.PicturesPerSecond = 50;  // keeps the tests short
    unit_ = std::make_unique<SimulatedUnit>(config);
    unit_->Start();
  }
  std::uint16_t Port() const { return unit_->HttpPort(); }

  // Reads pictures of the stream until one shows the recorded time wanted.
  static bool ReachesTime(UnitStreamClient& stream, std::int64_t seconds) {
    for (int i = 0; i < 250; ++i) {
      const auto picture = stream.NextPicture();
      if (!picture) return false;
      if (unitsim_test::ReadBinaryDetails(*picture)->Seconds == seconds) return true;
    }
    return false;
  }
  void Update(const std::string& target) {
    UnitStreamClient update(Port(), Get(target));
    EXPECT_EQ(update.StatusLine().substr(0, 12), "HTTP/1.0 200");
  }

  std::unique_ptr<SimulatedUnit> unit_;
};

struct LiveQuality {
  const char* Quality;
  int Width, Height;
};

const LiveQuality kLiveQualities[] = {{"hi", 704, 576}, {"med", 704, 288}, {"lo", 352, 288}};

class UnitsimLiveQuality : public UnitsimWebServer, public ::testing::WithParamInterface<LiveQuality> {};

TEST_P(UnitsimLiveQuality, SendsWholePicturesWithBinaryDetails) {
  UnitConfig config;
  config.CameraNames = {"Door", "", "Gate"};
  StartUnit(config);
  UnitStreamClient stream(Port(), Get(std::string("/live.cgi?camera=3&quality=") + GetParam().Quality +
                                      "&session=417"));
  EXPECT_EQ(stream.StatusLine(), "HTTP/1.0 200 OK");
  EXPECT_NE(stream.Head().find("Content-Type: multipart/x-mixed-replace;boundary="), std::string::npos);
  for (int i = 0; i < 3; ++i) {
    const auto picture = stream.NextPicture();
    ASSERT_TRUE(picture);
    ASSERT_TRUE(IsWholeJpeg(*picture));
    const auto details = unitsim_test::ReadBinaryDetails(*picture);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->Camera, 3);
    EXPECT_EQ(details->Name, "Gate");
    EXPECT_NEAR(double(details->Seconds), double(Now()), 5);
    platform::JpegPicture decoded;
    ASSERT_TRUE(decoded.LoadFromBytes(picture->data(), picture->size())) << decoded.LastError();
    EXPECT_EQ(decoded.Width(), GetParam().Width);
    EXPECT_EQ(decoded.Height(), GetParam().Height);
  }
}

INSTANTIATE_TEST_SUITE_P(Qualities, UnitsimLiveQuality, ::testing::ValuesIn(kLiveQualities),
                         test_support::NamedBy(&LiveQuality::Quality));

TEST_F(UnitsimWebServer, AnUnnamedCameraIsCalledByItsNumber) {
  UnitConfig config;
  config.CameraNames = {"Door", "", "Gate"};
  StartUnit(config);
  UnitStreamClient unnamed(Port(), Get("/live.cgi?camera=2&quality=lo&session=1"));
  EXPECT_EQ(unitsim_test::ReadBinaryDetails(*unnamed.NextPicture())->Name, "Camera 2");
}

struct CameraMask {
  const char* Mask;
  std::vector<int> Cameras;
};

const CameraMask kCameraMasks[] = {{"00A5", {1, 3, 6, 8}}, {"8001", {1, 16}}, {"0010", {5}}};

class UnitsimCameraMask : public UnitsimWebServer, public ::testing::WithParamInterface<CameraMask> {};

TEST_P(UnitsimCameraMask, GivesTheMaskedCamerasInTurn) {
  StartUnit({});
  UnitStreamClient stream(Port(), Get(std::string("/live.cgi?camera=1&seq=") + GetParam().Mask +
                                      "&quality=lo&session=3"));
  const std::vector<int>& cameras = GetParam().Cameras;
  std::vector<int> seen;
  for (std::size_t i = 0; i < 2 * cameras.size(); ++i)
    seen.push_back(unitsim_test::ReadBinaryDetails(*stream.NextPicture())->Camera);
  std::vector<int> expected = cameras;
  expected.insert(expected.end(), cameras.begin(), cameras.end());
  EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(Masks, UnitsimCameraMask, ::testing::ValuesIn(kCameraMasks),
                         test_support::NamedBy(&CameraMask::Mask));

TEST_F(UnitsimWebServer, AQuadAndAMultiCameraStreamRunAtOnce) {
  StartUnit({});
  std::vector<std::unique_ptr<UnitStreamClient>> streams;
  for (int camera = 1; camera <= 4; ++camera)
    streams.push_back(std::make_unique<UnitStreamClient>(
        Port(), Get("/live.cgi?camera=" + std::to_string(camera) + "&quality=hi&session=1")));
  streams.push_back(std::make_unique<UnitStreamClient>(
      Port(), Get("/live.cgi?camera=1&seq=FFFF&quality=med&session=2")));
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < streams.size(); ++i) {
      const auto picture = streams[i]->NextPicture();
      ASSERT_TRUE(picture);
      const int expected = i < 4 ? int(i) + 1 : round + 1;
      EXPECT_EQ(unitsim_test::ReadBinaryDetails(*picture)->Camera, expected);
    }
  }
}

TEST_F(UnitsimWebServer, TalmorPicturesCarryTheTextHeaderOnly) {
  UnitConfig config;
  config.RequestDialect = Dialect::Talmor;
  config.CameraNames = {"Yard"};
  StartUnit(config);
  UnitStreamClient stream(Port(), Get("/display_pic.cgi?cam=1&res=med&id=417&Dummy=418&fields=0"));
  EXPECT_EQ(stream.StatusLine(), "HTTP/1.0 200 OK");
  const auto picture = stream.NextPicture();
  ASSERT_TRUE(picture);
  const auto lines = unitsim_test::ReadTextDetails(*picture);
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->at("Number"), "1");
  EXPECT_EQ(lines->at("Name"), "Yard");
  EXPECT_FALSE(unitsim_test::ReadBinaryDetails(*picture));
}

TEST_F(UnitsimWebServer, RequestsArrivingInPiecesAndUnknownTargets) {
  StartUnit({});
  platform::BlockingSocket socket;
  socket.Connect("127.0.0.1", Port(), 5000);
  for (const char byte : Get("/live.cgi?camera=4&quality=lo&session=1")) {
    socket.SendAll(&byte, 1, 5000);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  char status[12];
  std::size_t got = 0;
  while (got < sizeof status) {
    const long count = socket.Receive(status + got, sizeof status - got, 5000);
    ASSERT_GT(count, 0);
    got += std::size_t(count);
  }
  EXPECT_EQ(std::string(status, sizeof status), "HTTP/1.0 200");

  for (const char* target : {"/", "/live.cgi?camera=17&quality=hi&session=1", "/index.html"}) {
    UnitStreamClient other(Port(), Get(target));
    EXPECT_EQ(other.StatusLine(), "HTTP/1.0 404 Not Found") << target;
    EXPECT_TRUE(other.ClosedByUnit());
  }
}

const std::string kRightCredentials = "Authorization: Basic bGFudGVybjptYW5nbw==\r\n";

struct Credentials {
  const char* Name;
  std::string Lines;
  const char* Status;
};

const Credentials kCredentials[] = {
    {"none", "", "HTTP/1.0 401 Unauthorized"},
    {"wrong", "Authorization: Basic bGFudGVybjptYW5nMA==\r\n", "HTTP/1.0 401 Unauthorized"},
    {"right", kRightCredentials, "HTTP/1.0 200 OK"},
};

class UnitsimProtectedStream : public UnitsimWebServer, public ::testing::WithParamInterface<Credentials> {
 protected:
  void StartProtectedUnit() {
    UnitConfig config;
    config.WebUser = "lantern";
    config.WebPassword = "mango";
    StartUnit(config);
  }
};

TEST_P(UnitsimProtectedStream, NeedsTheRightCredentials) {
  StartProtectedUnit();
  for (const char* target : {"/live.cgi?camera=1&quality=lo&session=1", "/playback.cgi?camera=1&session=2&mode=PLAY"}) {
    SCOPED_TRACE(target);
    UnitStreamClient stream(Port(), Get(target, GetParam().Lines));
    EXPECT_EQ(stream.StatusLine(), GetParam().Status);
    if (std::string(GetParam().Status) == "HTTP/1.0 200 OK") {
      EXPECT_TRUE(stream.NextPicture());
    } else {
      EXPECT_NE(stream.Head().find("\r\nWWW-Authenticate: Basic"), std::string::npos);
      EXPECT_TRUE(stream.ClosedByUnit());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Credentials, UnitsimProtectedStream, ::testing::ValuesIn(kCredentials),
                         test_support::NamedBy(&Credentials::Name));

TEST_F(UnitsimProtectedStream, AStreamRequestAskedForCredentialsSteersNothing) {
  StartProtectedUnit();
  const std::int64_t gotoSeconds = unitsim_test::UtcSeconds(2003, 2, 1, 10, 0, 0);
  for (const char* refused : {"/playback.cgi?camera=1&session=2&mode=STOP&goto_time=10:00:00:01:02:2003",
                              "/replay_pic.cgi?cam=1&id=2&control=STOP&time=10:00:00:01:02:2003&Dummy=3"}) {
    SCOPED_TRACE(refused);
    UnitStreamClient without(Port(), Get(refused));
    EXPECT_EQ(without.StatusLine(), "HTTP/1.0 401 Unauthorized");
  }
  UnitStreamClient stream(Port(), Get("/playback.cgi?camera=1&session=2&mode=STOP", kRightCredentials));
  const auto picture = stream.NextPicture();
  ASSERT_TRUE(picture);
  EXPECT_NE(unitsim_test::ReadBinaryDetails(*picture)->Seconds, gotoSeconds);
}

TEST_F(UnitsimProtectedStream, UpdatesWithoutCredentialsAreObeyed) {
  // The viewer sends its updates without credentials.
  StartProtectedUnit();
  Update("/update_playback.cgi?camera=1&session=2&mode=STOP&goto_time=10:00:00:01:02:2003");
  UnitStreamClient stream(Port(), Get("/playback.cgi?camera=1&session=2&mode=STOP", kRightCredentials));
  EXPECT_TRUE(ReachesTime(stream, unitsim_test::UtcSeconds(2003, 2, 1, 10, 0, 0)));
}

TEST_F(UnitsimWebServer, TheLogHoldsEveryLineButNoCredentials) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("unitsim-web-" + std::to_string(std::random_device{}()) + ".log"))
                               .string();
  UnitConfig config;
  config.WebUser = "lantern";
  config.WebPassword = "mango";
  config.LogPath = path;
  StartUnit(config);
  {
    UnitStreamClient with(Port(), Get("/live.cgi?camera=1&quality=lo&session=1",
                                      "X-Probe: one\r\nAuthorization: Basic bGFudGVybjptYW5nbw==\r\n"));
    EXPECT_TRUE(with.NextPicture());
    UnitStreamClient without(Port(), Get("/live.cgi?camera=2&quality=lo&session=1"));
    EXPECT_TRUE(without.ClosedByUnit());
  }
  unit_->Stop();
  std::string log;
  {
    std::ifstream file(path, std::ios::binary);
    log.assign(std::istreambuf_iterator<char>(file), {});
  }
  std::filesystem::remove(path);
  for (const char* line : {" GET /live.cgi?camera=1&quality=lo&session=1 HTTP/1.0\n",
                           " X-Probe: one\n", " Authorization: present\n",
                           " GET /live.cgi?camera=2&quality=lo&session=1 HTTP/1.0\n",
                           " Authorization: absent\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_EQ(log.find("bGFudGVybjptYW5nbw=="), std::string::npos);
  EXPECT_EQ(log.find("mango"), std::string::npos);
}

TEST_F(UnitsimWebServer, PlaybackCommandsSteerTheirSessionsRecordedTime) {
  // The replay moves only when the test moves the unit's clock.
  const auto clock = std::make_shared<SteppedClock>();
  UnitConfig config;
  config.Clock = clock;
  StartUnit(config);
  const std::int64_t gotoSeconds = unitsim_test::UtcSeconds(2003, 12, 25, 14, 5, 0);
  UnitStreamClient stream(
      Port(), Get("/playback.cgi?camera=5&session=11&mode=STOP&goto_time=14:05:00:25:12:2003"));
  auto first = stream.NextPicture();
  ASSERT_TRUE(first);
  EXPECT_EQ(unitsim_test::ReadBinaryDetails(*first)->Seconds, gotoSeconds);
  EXPECT_EQ(unitsim_test::ReadBinaryDetails(*first)->Camera, 5);

  // Each update, in either update form, moves the stream of its own session only.
  Update("/update_playback.cgi?camera=5&session=11&mode=FADV");
  EXPECT_TRUE(ReachesTime(stream, gotoSeconds + 1));
  Update("/update_playback.cgi?camera=5&session=12&mode=FADV");
  Update("/replay_pic.cgi?cam=5&id=11&control=PLAY&fields=1&Dummy=12");
  clock->Advance(std::chrono::seconds(1));
  EXPECT_TRUE(ReachesTime(stream, gotoSeconds + 2));
  Update("/replay_pic.cgi?cam=5&id=11&control=RWND&fields=1&Dummy=12");
  Update("/update_playback.cgi?camera=5&session=11&mode=FREV");
  EXPECT_TRUE(ReachesTime(stream, gotoSeconds));
  Update("/replay_pic.cgi?cam=5&id=11&control=STOP&time=08:00:00:02:01:2004&Dummy=12");
  EXPECT_TRUE(ReachesTime(stream, unitsim_test::UtcSeconds(2004, 1, 2, 8, 0, 0)));

  // Fast forward runs at four recorded seconds a second, rewind back, play at one.
  const struct {
    const char* Mode;
    std::chrono::milliseconds Step;
    std::int64_t Moved;
  } kModes[] = {{"PLAY", std::chrono::milliseconds(2000), 2},
                {"FFWD", std::chrono::milliseconds(500), 2},
                {"RWND", std::chrono::milliseconds(500), -2}};
  std::int64_t before = unitsim_test::UtcSeconds(2004, 1, 2, 8, 0, 0);
  for (const auto& row : kModes) {
    SCOPED_TRACE(row.Mode);
    Update(std::string("/update_playback.cgi?camera=5&session=11&mode=") + row.Mode);
    clock->Advance(row.Step);
    EXPECT_TRUE(ReachesTime(stream, before + row.Moved));
    before += row.Moved;
  }
  // A camera change reaches the running stream too.
  Update("/update_playback.cgi?camera=2&session=11&mode=STOP");
  bool switched = false;
  for (int i = 0; i < 50 && !switched; ++i)
    switched = unitsim_test::ReadBinaryDetails(*stream.NextPicture())->Camera == 2;
  EXPECT_TRUE(switched);
}

struct StreamFault {
  const char* Name;
  void (*Configure)(UnitConfig&);
};

const StreamFault kStreamFaults[] = {
    {"chunks", [](UnitConfig& c) { c.ChunkBytes = 1000; }},
    {"split markers", [](UnitConfig& c) { c.SplitMarkers = true; }},
    {"big", [](UnitConfig& c) { c.BigPictures = true; }},
    {"rate", [](UnitConfig& c) { c.BytesPerSecond = 4000000; }},
};

class UnitsimStreamFault : public UnitsimWebServer, public ::testing::WithParamInterface<StreamFault> {};

TEST_P(UnitsimStreamFault, StillSendsWholePictures) {
  UnitConfig config;
  GetParam().Configure(config);
  StartUnit(config);
  UnitStreamClient stream(Port(), Get("/live.cgi?camera=2&quality=hi&session=1"));
  EXPECT_EQ(stream.StatusLine(), "HTTP/1.0 200 OK");
  const auto picture = stream.NextPicture();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(IsWholeJpeg(*picture));
  EXPECT_EQ(unitsim_test::ReadBinaryDetails(*picture)->Camera, 2);
  if (config.BigPictures) {
    EXPECT_GT(picture->size(), 102400u);
  }
  platform::JpegPicture decoded;
  EXPECT_TRUE(decoded.LoadFromBytes(picture->data(), picture->size()));
}

INSTANTIATE_TEST_SUITE_P(Faults, UnitsimStreamFault, ::testing::ValuesIn(kStreamFaults),
                         test_support::NamedBy(&StreamFault::Name));

struct RefusingStatus {
  const char* Name;
  int Code;
  const char* StatusLine;
};

class UnitsimRefusingStatus : public UnitsimWebServer, public ::testing::WithParamInterface<RefusingStatus> {};

TEST_P(UnitsimRefusingStatus, IsTheWholeAnswer) {
  UnitConfig config;
  config.StatusCode = GetParam().Code;
  StartUnit(config);
  UnitStreamClient stream(Port(), Get("/live.cgi?camera=1&quality=lo&session=1"));
  EXPECT_EQ(stream.StatusLine(), GetParam().StatusLine);
  ASSERT_FALSE(stream.NextPicture()) << "no pictures follow";
  EXPECT_TRUE(stream.ClosedByUnit());
}

INSTANTIATE_TEST_SUITE_P(Codes, UnitsimRefusingStatus,
                         ::testing::Values(RefusingStatus{"NotFound", 404, "HTTP/1.0 404 Not Found"},
                                           RefusingStatus{"Unavailable", 503, "HTTP/1.0 503 Service Unavailable"}),
                         test_support::NamedBy(&RefusingStatus::Name));

TEST_F(UnitsimWebServer, StreamFaults) {
  UnitConfig config;
  config.CloseAfterPictures = 3;
  config.GarbageBeforeStatus = true;
  config.NoDetails = true;
  StartUnit(config);
  UnitStreamClient stream(Port(), Get("/live.cgi?camera=1&quality=lo&session=1"));
  EXPECT_EQ(stream.Head().find("GARBAGE"), 0u);
  EXPECT_NE(stream.Head().find("\r\nHTTP/1.0 200 OK\r\n"), std::string::npos);
  for (int i = 0; i < 3; ++i) {
    const auto picture = stream.NextPicture();
    ASSERT_TRUE(picture);
    EXPECT_FALSE(unitsim_test::ReadBinaryDetails(*picture));
    EXPECT_FALSE(unitsim_test::ReadTextDetails(*picture));
  }
  EXPECT_FALSE(stream.NextPicture());
}

}  // namespace
}  // namespace unitsim
