#include "loader/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/loader/loader_test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsTest, MissingFileIsCreatedWithTheDefaultsForTheOwnerOnly) {
  loader_test::TemporaryWorkingDirectory directory;
  const std::string path = (directory.Path() / "config" / "kiln_ftp" / "settings.ini").string();
  const kiln::LoaderSettings settings = kiln::LoadSettings(path);
  EXPECT_EQ(settings.UserName, "lantern");
  EXPECT_EQ(settings.Password, "mango");
  EXPECT_EQ(settings.Port, 21);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(kiln::ParseSettings(loader_test::ReadFile(path)).Password, "mango");
}

TEST(SettingsTest, ChangedValuesAreReadAndBadOnesKeepTheDefault) {
  loader_test::TemporaryWorkingDirectory directory;
  loader_test::WriteFile("settings.ini", "; loader\r\n[login]\r\n user = tech \r\npassword=s3cret=x\r\n[ftp]\r\nport=2121\r\n");
  const kiln::LoaderSettings settings = kiln::LoadSettings("settings.ini");
  EXPECT_EQ(settings.UserName, "tech");
  EXPECT_EQ(settings.Password, "s3cret=x");
  EXPECT_EQ(settings.Port, 2121);
  for (const char* port : {"0", "65536", "abc", ""}) {
    SCOPED_TRACE(port);
    EXPECT_EQ(kiln::ParseSettings(std::string("[ftp]\nport=") + port).Port, 21);
  }
  EXPECT_EQ(kiln::ParseSettings("[ftp]\nuser=other\n").UserName, "lantern");  // wrong section
}

TEST(SettingsTest, DefaultPathIsUnderTheUserConfigurationDirectory) {
  const fs::path path = kiln::DefaultSettingsPath();
  EXPECT_EQ(path.filename(), "settings.ini");
  EXPECT_EQ(path.parent_path().filename(), "kiln_ftp");
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    EXPECT_EQ(path.parent_path().parent_path(), fs::path(config));
  }
}

}  // namespace
