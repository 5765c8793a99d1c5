#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/help_text.h"
#include "tests/support/case_names.h"
#include "tools/pushcam_view/hosts_table.h"
#include "tools/pushcam_view/ocx_options.h"
#include "tools/pushcam_view/ocx_report.h"
#include "tools/pushcam_view/options.h"
#include "tools/pushcam_view/png_writer.h"
#include "tools/pushcam_view/view_properties.h"
#include "tools/pushcam_view/view_report.h"

namespace {

TEST(ViewOptions, ParsesTheCommandLine) {
  std::string error;
  const auto defaults = ParseViewOptions({}, error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->Width, 800);
  EXPECT_EQ(defaults->Height, 600);
  EXPECT_FALSE(defaults->QuadMode);
  EXPECT_FALSE(defaults->Seconds);
  EXPECT_FALSE(defaults->ScreenshotPath);

  const auto all = ParseViewOptions(
      {"--size", "640x480", "--quad", "--seconds", "2.5", "--screenshot", "a.png", "--text", "hi"},
      error);
  ASSERT_TRUE(all) << error;
  EXPECT_EQ(all->Width, 640);
  EXPECT_EQ(all->Height, 480);
  EXPECT_TRUE(all->QuadMode);
  EXPECT_EQ(all->Seconds, 2.5);
  EXPECT_EQ(all->ScreenshotPath, "a.png");
  EXPECT_EQ(all->DisplayText, "hi");
}

TEST(ViewOptions, ParsesTheUnitAndEveryProperty) {
  std::string error;
  const auto o = ParseViewOptions(
      {"--url", "10.1.2.3", "--port", "8080", "--dialect", "talmor", "--resolution", "med", "--camera", "7",
       "--quad", "4,3,2,1", "--multi", "pinp", "--cameos", "5,6", "--details", "off", "--playback",
       "--play-camera", "9", "--play-control", "fadv", "--display-text", "", "--text-enable", "off",
       "--max-cam", "8", "--screen-mode", "full", "--trace", "stderr", "--report", "r.json"},
      error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->URL, "10.1.2.3");
  EXPECT_EQ(o->WebPort, 8080);
  EXPECT_EQ(o->CGIType, CGITypeEnum::TALMOR);
  EXPECT_EQ(o->Resolution, ResolutionEnum::Medium);
  EXPECT_EQ(o->FullCamNum, 7);
  EXPECT_TRUE(o->QuadMode);
  EXPECT_EQ(o->QuadCameras, (std::vector<std::uint16_t>{4, 3, 2, 1}));
  EXPECT_EQ(o->MultiScreenMode, MultiScreenEnum::PinP);
  EXPECT_EQ(o->CameoCameras, (std::vector<std::uint16_t>{5, 6}));
  EXPECT_EQ(o->DisplayDetails, false);
  EXPECT_TRUE(o->PlaybackMode);
  EXPECT_EQ(o->PlayCamNum, 9);
  EXPECT_EQ(o->PlayControl, PlayControlEnum::FADV);
  EXPECT_EQ(o->DisplayText, "");
  EXPECT_EQ(o->TextEnable, false);
  EXPECT_EQ(o->MaxCam, 8);
  EXPECT_EQ(o->ScreenMode, ScreenModeEnum::FullScreen);
  EXPECT_EQ(o->TracePath, "stderr");
  EXPECT_EQ(o->ReportPath, "r.json");
  EXPECT_FALSE(o->Demo);
  EXPECT_TRUE(o->HasUnit());

  const auto demo = ParseViewOptions({"--demo", "--quad", "--text", "hi"}, error);
  ASSERT_TRUE(demo) << error;
  EXPECT_TRUE(demo->HasUnit());
  EXPECT_TRUE(demo->QuadMode);
  EXPECT_TRUE(demo->QuadCameras.empty());  // the switch alone keeps the control's cameras
  EXPECT_EQ(demo->TextEnable, true);
  EXPECT_FALSE(ParseViewOptions({}, error)->HasUnit());
}

TEST(ViewOptions, ParsesTheSavingSwitches) {
  std::string error;
  const auto defaults = ParseViewOptions({"--record", "clip.avi"}, error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ(defaults->RecordPath, "clip.avi");
  EXPECT_FALSE(defaults->RecordMotionJpeg);
  EXPECT_EQ(defaults->RecordQuality, 90);
  EXPECT_FALSE(defaults->SnapshotPath);
  const auto o = ParseViewOptions(
      {"--snapshot", "still", "--record", "clip", "--compressor", "mjpeg", "--quality", "75"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->SnapshotPath, "still");
  EXPECT_EQ(o->RecordPath, "clip");
  EXPECT_TRUE(o->RecordMotionJpeg);
  EXPECT_EQ(o->RecordQuality, 75);
  EXPECT_NE(ViewUsage().find("2/3 s"), std::string::npos) << "the help tells the recording's timing";
}

TEST(ViewOptions, RejectsBadArguments) {
  const std::vector<std::vector<std::string>> bad = {
      {"--size"},          {"--size", "640"},    {"--size", "0x480"},  {"--size", "640x-1"},
      {"--size", "64x48x"}, {"--seconds", "abc"}, {"--seconds", "-1"}, {"--screenshot"},
      {"--text"},          {"--bogus"},          {"--port", "65536"},  {"--port", "x"},
      {"--dialect", "kesh"}, {"--resolution", "high"}, {"--multi", "four"}, {"--quad", "1,2,3,4,5"},
      {"--cameos", "1,,2"}, {"--cameos", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"},
      {"--details", "yes"}, {"--play-control", "goto"}, {"--screen-mode", "big"}, {"--url", ""},
      {"--report"},        {"--trace"},          {"--camera", "99"},   {"--camera", "0"},
      {"--quad", "1,2,3"},  {"--quad", "1,2,3,17"}, {"--size", "1x1"},   {"--size", "159x600"},
      {"--max-cam", "0"},   {"--max-cam", "17"},  {"--play-camera", "17"}, {"--cameos", "0,1"},
      {"--port", "0"},      {"--url", "--demo"},  {"--reconnect", "-1"}, {"--reconnect", "3601"},
      {"--hosts"},         {"--read-timeout", "-1"}, {"--read-timeout", "3601"}, {"--read-timeout", "x"},
      {"--snapshot"},      {"--record", ""},     {"--compressor", "cvid"}, {"--quality", "0"},
      {"--quality", "101"}, {"--record", "a.avi", "--quality", "x"}, {"--compressor", "mjpeg"},
      {"--quality", "50"},
  };
  for (const auto& arguments : bad) {
    SCOPED_TRACE(arguments.size() > 1 ? arguments[0] + " " + arguments[1] : arguments[0]);
    std::string error;
    EXPECT_FALSE(ParseViewOptions(arguments, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(ViewOptions, RefusalsNameTheLimitOrTheOptionInTheWay) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--camera", "99"}, "--camera needs a camera number from 1 to 16"},
      {{"--quad", "1,2,3"}, "--quad takes 4 camera numbers from 1 to 16, e.g. 1,2,3,4"},
      {{"--size", "1x1"}, "--size needs WxH from 160x120 to 16384x16384"},
      {{"--max-cam", "0"}, "--max-cam needs a number of cameras from 1 to 16"},
      {{"--url", "--demo"}, "--url needs an address, not the option --demo"},
      {{"--reconnect", "9999"}, "--reconnect needs a number of seconds from 0 to 3600"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseViewOptions(c.arguments, error));
    EXPECT_EQ(error, c.error);
  }
}

struct UrlCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* address;  // "" when refused
  int port;             // 0: none given
  const char* error;
};
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

class UnitUrlOption : public testing::TestWithParam<UrlCase> {};

// A URL copied from a browser gives the address and the port; a path is not the viewer's to take.
TEST_P(UnitUrlOption, GivesTheAddressAndPortOrSaysWhy) {
  const UrlCase& c = GetParam();
  std::string error;
  const auto options = ParseViewOptions(c.arguments, error);
  EXPECT_EQ(error, c.error);
  if (!*c.address) {
    EXPECT_FALSE(options);
    return;
  }
  ASSERT_TRUE(options);
  EXPECT_EQ(options->URL, c.address);
  EXPECT_EQ(options->WebPort.value_or(0), c.port);
}

INSTANTIATE_TEST_SUITE_P(
    ViewOptions, UnitUrlOption,
    testing::Values(
        UrlCase{"address", {"--url", "192.168.1.20"}, "192.168.1.20", 0, ""},
        UrlCase{"name", {"--url", "yard-unit", "--port", "8080"}, "yard-unit", 8080, ""},
        UrlCase{"http with port and slash", {"--url", "http://127.0.0.1:8081/"}, "127.0.0.1", 8081, ""},
        UrlCase{"http without a path", {"--url", "HTTP://yard-unit:8081"}, "yard-unit", 8081, ""},
        UrlCase{"http without a port", {"--url", "http://yard-unit/"}, "yard-unit", 0, ""},
        UrlCase{"the same port twice", {"--url", "http://yard-unit:81/", "--port", "81"}, "yard-unit", 81, ""},
        UrlCase{"a path", {"--url", "http://127.0.0.1:8081/live.cgi?camera=1"}, "", 0,
                "--url http://127.0.0.1:8081/live.cgi?camera=1: a path (/live.cgi?camera=1) is not taken, the "
                "unit's own request paths are used"},
        UrlCase{"another port", {"--port", "80", "--url", "http://yard-unit:81/"}, "", 0,
                "--url names the port 81, --port 80"},
        UrlCase{"port 0", {"--url", "http://yard-unit:0/"}, "", 0,
                "--url http://yard-unit:0/: the port 0 is not a port number from 1 to 65535"},
        UrlCase{"port letters", {"--url", "http://yard-unit:http/"}, "", 0,
                "--url http://yard-unit:http/: the port http is not a port number from 1 to 65535"},
        UrlCase{"no address", {"--url", "http://:81/"}, "", 0, "--url http://:81/: needs http://ADDRESS[:PORT]/"},
        UrlCase{"credentials", {"--url", "http://gate:yard@yard-unit/"}, "", 0,
                "--url takes no user name or password: give them with --user and --password"},
        UrlCase{"https", {"--url", "https://yard-unit/"}, "", 0, "--url: the unit speaks http:// only"}),
    test_support::NamedBy(&UrlCase::name));

// --ocx reaches the registered control through puts only: what needs more is named and refused.
TEST(OcxMode, PropertyOptionsArePutsTheRestIsRefusedByName) {
  std::string error;
  const auto puts = ParseViewOptions({"--ocx", "--page", "p.html", "--port", "81", "--quad", "--seconds", "3",
                                      "--report", "r.json", "--screenshot", "s.png"},
                                     error);
  ASSERT_TRUE(puts) << error;
  EXPECT_EQ(OcxRefusal(*puts), "");
  std::vector<std::string> names;
  for (const PropertyPut& put : ViewPropertyPuts(*puts)) names.push_back(put.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"WebPort", "QuadMode"}));

  const auto more = ParseViewOptions({"--ocx", "--demo", "--record", "clip", "--trace", "stderr", "--password", "-"}, error);
  ASSERT_TRUE(more) << error;
  EXPECT_EQ(OcxRefusal(*more),
            "--ocx reaches the control through its automation interface only, which --demo, --record, --trace, "
            "--password need more of than puts: leave them out");
}

TEST(OcxMode, TheReportHoldsEveryPropertyAsItsType) {
  OcxViewState state;
  state.Properties = {{"URL", automation::AutomationValue::Text("127.0.0.1")},
                      {"WebPort", automation::AutomationValue::UI2(8081)},
                      {"QuadMode", automation::AutomationValue::Bool(true)},
                      {"DisplayText", automation::AutomationValue::Text("Gate \"A\"")},
                      {"Unread", automation::AutomationValue()}};
  state.ControlWidth = state.WindowWidth = 480;
  state.ControlHeight = state.WindowHeight = 360;
  state.DrawnColours = 812;
  const std::string report = BuildOcxReport(state);
  for (const char* member : {"\"URL\": \"127.0.0.1\"", "\"WebPort\": 8081", "\"QuadMode\": true",
                             "\"DisplayText\": \"Gate \\\"A\\\"\"", "\"Unread\": null", "\"drawnColours\": 812",
                             "\"control\": {\"width\": 480, \"height\": 360}"})
    EXPECT_NE(report.find(member), std::string::npos) << member << " in\n" << report;
}

TEST(ViewOptions, ProgramSwitches) {
  std::string error;
  const auto defaults = ParseViewOptions({}, error);
  EXPECT_EQ(defaults->ReconnectSeconds, 5);
  EXPECT_FALSE(defaults->ReadTimeoutSeconds);
  EXPECT_FALSE(defaults->Version);
  const auto o = ParseViewOptions({"--reconnect", "0", "--hosts", "h.txt", "--version", "--quad", "1,2,3,16",
                                   "--size", "160x120", "--read-timeout", "1.5"},
                                  error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->ReconnectSeconds, 0);
  EXPECT_EQ(o->ReadTimeoutSeconds, 1.5);
  EXPECT_EQ(o->HostsPath, "h.txt");
  EXPECT_TRUE(o->Version);
  EXPECT_EQ(o->QuadCameras, (std::vector<std::uint16_t>{1, 2, 3, 16}));
  EXPECT_EQ(o->Width, 160);
}

// The help is laid out from the option table: every option under a heading, no line wider than a
// terminal, a head that reaches the text column with its text starting on the next line.
TEST(ViewUsage, ListsEveryOptionInLinesThatFit) {
  const std::string usage = ViewUsage();
  std::size_t start = 0;
  while (start < usage.size()) {
    const std::size_t end = usage.find('\n', start);
    EXPECT_LE(end - start, platform::kUsageWidth) << usage.substr(start, end - start);
    start = end + 1;
  }
  for (const ViewOption& option : ViewOptionTable()) {
    SCOPED_TRACE(option.Name);
    EXPECT_NE(usage.find("\n  " + std::string(option.Name) + (option.Value.empty() ? "" : " ")), std::string::npos);
    EXPECT_TRUE(std::any_of(ViewOptionGroups().begin(), ViewOptionGroups().end(),
                            [&](const ViewOptionGroupText& group) { return group.Group == option.Group; }));
  }
  EXPECT_EQ(platform::UsageEntry("--port N", "the port"), "  --port N               the port\n");
  EXPECT_EQ(platform::UsageEntry("--goto TIME DATE [play|stop]", "jump"),
            "  --goto TIME DATE [play|stop]\n" + std::string(platform::kUsageTextColumn, ' ') + "jump\n");
}

TEST(HostsTable, ParsesAddressesWithTheirNamesAndRefusesOtherLines) {
  std::string error;
  const auto table = ParseHostsTable("# units\n127.0.0.7  gate Gate-2  # the yard\n\n  127.0.0.9 shop\n", error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->Find("gate"), "127.0.0.7");
  EXPECT_EQ(table->Find("GATE-2"), "127.0.0.7");
  EXPECT_EQ(table->Find("shop"), "127.0.0.9");
  EXPECT_EQ(table->Find("yard"), std::nullopt);
  for (const char* bad : {"127.0.0.7\n", "gate 127.0.0.7\n", "ok 1\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseHostsTable(std::string("127.0.0.1 here\n") + bad, error));
    EXPECT_EQ(error, "line 2 is not an IPv4 address followed by names");
  }
  EXPECT_FALSE(ReadHostsTable("/nonexistent/hosts", error));
  EXPECT_EQ(error, "cannot read the hosts file /nonexistent/hosts");
}

TEST(ViewReport, JsonStringsEscapeQuotesControlsAndHighBytes) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"Camera 1", "\"Camera 1\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"line\nend\x01", "\"line\\u000Aend\\u0001\""},
      {"caf\xE9", "\"caf\xC3\xA9\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonString(c.text), c.json);
  }
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

TEST(PngWriter, ChecksumsMatchKnownValues) {
  const char* text = "Wikipedia";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
  EXPECT_EQ(Adler32(bytes, std::strlen(text)), 0x11E60398u);
  const char* check = "123456789";
  EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>(check), 9), 0xCBF43926u);
}

// Walks the chunks, checks every CRC, and unpacks the stored deflate blocks of IDAT.
TEST(PngWriter, ChunksAndPixelsRoundTrip) {
  for (const int width : {1, 3, 200}) {  // 200 wide × 150: rows span several stored blocks
    SCOPED_TRACE(width);
    const int height = width == 200 ? 150 : 2;
    platform::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, platform::MakeColor(x, y, x ^ y));
    const std::vector<std::uint8_t> png = EncodePng(bitmap);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);

    std::vector<std::string> types;
    std::vector<std::uint8_t> idat;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
      const std::uint32_t length = BigEndian32(&png[at]);
      const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
      ASSERT_LE(at + 12 + length, png.size());
      EXPECT_EQ(Crc32(&png[at + 4], length + 4), BigEndian32(&png[at + 8 + length])) << type;
      if (type == "IHDR") {
        EXPECT_EQ(BigEndian32(&png[at + 8]), std::uint32_t(width));
        EXPECT_EQ(BigEndian32(&png[at + 12]), std::uint32_t(height));
      }
      if (type == "IDAT") idat.assign(png.begin() + at + 8, png.begin() + at + 8 + length);
      types.push_back(type);
      at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    std::vector<std::uint8_t> raw;
    std::size_t p = 2;  // zlib header
    for (bool last = false; !last;) {
      ASSERT_LE(p + 5, idat.size());
      last = idat[p] & 1;
      const std::size_t length = idat[p + 1] | idat[p + 2] << 8;
      EXPECT_EQ(length ^ 0xFFFF, std::size_t(idat[p + 3] | idat[p + 4] << 8));
      raw.insert(raw.end(), idat.begin() + p + 5, idat.begin() + p + 5 + length);
      p += 5 + length;
    }
    EXPECT_EQ(BigEndian32(&idat[p]), Adler32(raw.data(), raw.size()));
    ASSERT_EQ(raw.size(), std::size_t(height) * (width * 3 + 1));
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = &raw[std::size_t(y) * (width * 3 + 1)];
      EXPECT_EQ(row[0], 0);
      EXPECT_EQ(std::memcmp(row + 1, bitmap.ScanLine(y), width * 3), 0) << y;
    }
  }
  EXPECT_TRUE(EncodePng(platform::Bitmap()).empty());
}

}  // namespace
