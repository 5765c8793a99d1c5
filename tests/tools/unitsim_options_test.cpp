#include <gtest/gtest.h>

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

TEST(UnitsimProgramOptions, BadOptionsAreRefused) {
  const std::vector<std::vector<std::string>> kCases = {
      {"--cameras", "17"}, {"--cameras", "0"},   {"--http-port", "65536"}, {"--fps", "0"},
      {"--dialect", "x"},  {"--fps"},            {"--bogus"},              {"--user", "u"},
      {"--names", "/nonexistent/names.txt"},
  };
  for (const auto& arguments : kCases) {
    SCOPED_TRACE(arguments[0]);
    EXPECT_FALSE(ParseProgramOptions(arguments).Error.empty());
  }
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

TEST(UnitsimRequestLog, CredentialsNeverAppear) {
  const struct {
    const char* Line;
    const char* Logged;
  } kCases[] = {
      {"Authorization: Basic bGFudGVybjptYW5nbw==", "Authorization: present"},
      {"authorization:Basic eA==", "Authorization: present"},
      {"Host: 127.0.0.1", "Host: 127.0.0.1"},
  };
  for (const auto& row : kCases) EXPECT_EQ(LoggedHeaderLine(row.Line), row.Logged);
  EXPECT_EQ(LoggedFtpCommand("PASS mango"), "PASS ********");
  EXPECT_EQ(LoggedFtpCommand("pass "), "PASS ********");
  EXPECT_EQ(LoggedFtpCommand("PASS\tmango"), "PASS ********");
  EXPECT_EQ(LoggedFtpCommand("PASV"), "PASV");
  EXPECT_EQ(LoggedFtpCommand("USER lantern"), "USER lantern");
}

TEST(UnitsimStreamSender, PiecesEndAtChunksAndBetweenMarkerBytes) {
  // SOI, a stuffed FF 00 and fill FF FF in data, then EOI.
  const std::uint8_t kBytes[] = {0xFF, 0xD8, 0x12, 0xFF, 0x00, 0xFF, 0xFF, 0xD9, 0x34};
  const struct {
    const char* Name;
    std::size_t Chunk;
    bool Split;
    std::vector<std::size_t> Ends;
  } kCases[] = {
      {"whole", 0, false, {9}},
      {"chunks", 4, false, {4, 8, 9}},
      {"markers", 0, true, {1, 7, 9}},
      {"both", 3, true, {1, 4, 7, 9}},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(SendPieceEnds(kBytes, sizeof kBytes, row.Chunk, row.Split), row.Ends);
  }
}

}  // namespace
}  // namespace unitsim
