#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tools/unitsim/program_options.h"
#include "tools/unitsim/request_log.h"
#include "tools/unitsim/stream_sender.h"

namespace unitsim {
namespace {

TEST(UnitsimProgramOptions, DefaultsAndOptions) {
  const ProgramOptions defaults = ParseProgramOptions({});
  EXPECT_TRUE(defaults.Error.empty());
  EXPECT_EQ(defaults.Config.BindAddress, "127.0.0.1");
  EXPECT_EQ(defaults.Config.RequestDialect, Dialect::Quillon);
  EXPECT_EQ(defaults.Config.Cameras, 16);
  EXPECT_EQ(defaults.Config.PicturesPerSecond, 25);
  EXPECT_EQ(defaults.Config.FtpUser, "lantern");
  EXPECT_EQ(defaults.Config.FtpPassword, "mango");
  EXPECT_TRUE(defaults.Config.WebUser.empty());

  const ProgramOptions set = ParseProgramOptions(
      {"--http-port", "0", "--ftp-port", "2121", "--dialect", "talmor", "--cameras", "4", "--fps",
       "12.5", "--user", "u", "--password", "w", "--chunk", "7", "--split-markers", "--status",
       "503", "--ftp-drop-after", "3", "--xrst-fail", "--ftp-refusal-delay", "7000"});
  ASSERT_EQ(set.Error, "");
  EXPECT_EQ(set.Config.FtpPort, 2121);
  EXPECT_EQ(set.Config.RequestDialect, Dialect::Talmor);
  EXPECT_EQ(set.Config.Cameras, 4);
  EXPECT_EQ(set.Config.PicturesPerSecond, 12.5);
  EXPECT_EQ(set.Config.WebUser, "u");
  EXPECT_EQ(set.Config.FtpPassword, "w");
  EXPECT_EQ(set.Config.ChunkBytes, 7);
  EXPECT_TRUE(set.Config.SplitMarkers);
  EXPECT_EQ(set.Config.StatusCode, 503);
  EXPECT_EQ(set.Config.FtpDropAfterCommands, 3);
  EXPECT_TRUE(set.Config.XrstFail);
  EXPECT_EQ(set.Config.FtpRefusalDelayMs, 7000);
}

struct BadOptions {
  const char* What;
  std::vector<std::string> Arguments;
};

const BadOptions kBadOptions[] = {
    {"17 cameras", {"--cameras", "17"}},
    {"no camera", {"--cameras", "0"}},
    {"port beyond 65535", {"--http-port", "65536"}},
    {"no pictures a second", {"--fps", "0"}},
    {"unknown dialect", {"--dialect", "x"}},
    {"missing value", {"--fps"}},
    {"unknown option", {"--bogus"}},
    {"user without password", {"--user", "u"}},
    {"missing names file", {"--names", "/nonexistent/names.txt"}},
};

class UnitsimBadOptions : public ::testing::TestWithParam<BadOptions> {};

TEST_P(UnitsimBadOptions, AreRefused) { EXPECT_FALSE(ParseProgramOptions(GetParam().Arguments).Error.empty()); }

INSTANTIATE_TEST_SUITE_P(Options, UnitsimBadOptions, ::testing::ValuesIn(kBadOptions),
                         test_support::NamedBy(&BadOptions::What));

TEST(UnitsimProgramOptions, HelpAndVersionAreAsked) {
  EXPECT_TRUE(ParseProgramOptions({"--help"}).ShowHelp);
  EXPECT_TRUE(ParseProgramOptions({"-h"}).ShowHelp);
  EXPECT_TRUE(ParseProgramOptions({"--version"}).ShowVersion);
  EXPECT_EQ(VersionText().rfind("unitsim ", 0), 0u);
}

TEST(UnitsimProgramOptions, HelpNamesEveryOptionAndThePictureSizes) {
  const std::string help = HelpText();
  for (const char* text :
       {"--bind", "--http-port", "--ftp-port", "--dialect", "--cameras", "--fps", "--names",
        "--user", "--password", "--ftp-root", "--log", "--close-after", "--stall-after", "--rate",
        "--chunk", "--split-markers", "--garbage", "--status", "--big", "--no-details",
        "--xrst-fail", "--ftp-refuse-login", "--ftp-refuse-stor", "--ftp-drop-after",
        "--ftp-refusal-delay",
        "704x576", "704x288", "352x288"})
    EXPECT_NE(help.find(text), std::string::npos) << text;
}

struct LoggedLine {
  const char* What;
  const char* Line;
  const char* Logged;
};

const LoggedLine kLoggedHeaders[] = {
    {"Basic credentials", "Authorization: Basic bGFudGVybjptYW5nbw==", "Authorization: present"},
    {"lower case without a blank", "authorization:Basic eA==", "Authorization: present"},
    {"other header", "Host: 127.0.0.1", "Host: 127.0.0.1"},
};
const LoggedLine kLoggedCommands[] = {
    {"password", "PASS mango", "PASS ********"},
    {"empty password in lower case", "pass ", "PASS ********"},
    {"password after a tab", "PASS\tmango", "PASS ********"},
    {"passive mode", "PASV", "PASV"},
    {"user name", "USER lantern", "USER lantern"},
};

class UnitsimLoggedHeader : public ::testing::TestWithParam<LoggedLine> {};
class UnitsimLoggedCommand : public ::testing::TestWithParam<LoggedLine> {};

TEST_P(UnitsimLoggedHeader, CarriesNoCredentials) { EXPECT_EQ(LoggedHeaderLine(GetParam().Line), GetParam().Logged); }
TEST_P(UnitsimLoggedCommand, CarriesNoPassword) { EXPECT_EQ(LoggedFtpCommand(GetParam().Line), GetParam().Logged); }

INSTANTIATE_TEST_SUITE_P(Headers, UnitsimLoggedHeader, ::testing::ValuesIn(kLoggedHeaders),
                         test_support::NamedBy(&LoggedLine::What));
INSTANTIATE_TEST_SUITE_P(Commands, UnitsimLoggedCommand, ::testing::ValuesIn(kLoggedCommands),
                         test_support::NamedBy(&LoggedLine::What));

// SOI, a stuffed FF 00, a restart marker and fill FF FF in data, then EOI.
const std::uint8_t kMarkedBytes[] = {0xFF, 0xD8, 0x12, 0xFF, 0x00, 0xFF, 0xD3, 0x56, 0xFF, 0xFF, 0xD9, 0x34};

struct PieceCase {
  const char* Name;
  std::size_t Chunk;
  bool Split;
  std::vector<std::size_t> Ends;
};

const PieceCase kPieceCases[] = {
    {"whole", 0, false, {12}},
    {"chunks", 4, false, {4, 8, 12}},
    {"markers but not the restart marker", 0, true, {1, 10, 12}},
    {"both", 3, true, {1, 4, 7, 10, 12}},
};

class UnitsimSendPieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(UnitsimSendPieces, EndAtChunksAndBetweenMarkerBytes) {
  EXPECT_EQ(SendPieceEnds(kMarkedBytes, sizeof kMarkedBytes, GetParam().Chunk, GetParam().Split), GetParam().Ends);
}

INSTANTIATE_TEST_SUITE_P(Shapes, UnitsimSendPieces, ::testing::ValuesIn(kPieceCases),
                         test_support::NamedBy(&PieceCase::Name));

}  // namespace
}  // namespace unitsim
