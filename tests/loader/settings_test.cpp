#include "loader/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/error.h"
#include "tests/loader/loader_test_support.h"
#include "tests/support/case_names.h"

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

TEST(SettingsTest, ChangedValuesAreRead) {
  loader_test::TemporaryWorkingDirectory directory;
  loader_test::WriteFile("settings.ini", "; loader\r\n[login]\r\n user = tech \r\npassword=s3cret=x\r\n"
                                         "[ftp]\r\nport=2121\r\ntimeout_ms = 9000\r\nlater=1\r\n");
  const kiln::LoaderSettings settings = kiln::LoadSettings("settings.ini");
  EXPECT_EQ(settings.UserName, "tech");
  EXPECT_EQ(settings.Password, "s3cret=x");
  EXPECT_EQ(settings.Port, 2121);
  EXPECT_EQ(settings.TimeOutMs, 9000);
  EXPECT_EQ(kiln::ParseSettings("[ftp]\nuser=other\n").UserName, "lantern");  // wrong section
  EXPECT_EQ(kiln::ParseSettings("").TimeOutMs, 5000);
  EXPECT_NE(kiln::SettingsText({}).find("\ntimeout_ms=5000\n"), std::string::npos);
}

struct UnreadableLine {
  const char* Name;
  const char* Line;
  const char* Message;  // what the error says after "settings.ini line 3: "
};

class UnreadableSettingsTest : public ::testing::TestWithParam<UnreadableLine> {};

TEST_P(UnreadableSettingsTest, IsAnErrorNamingTheLine) {
  loader_test::TemporaryWorkingDirectory directory;
  loader_test::WriteFile("settings.ini", std::string("[ftp]\n\n") + GetParam().Line + "\n");
  try {
    kiln::LoadSettings("settings.ini");
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& error) {
    EXPECT_EQ(error.Message(), std::string("settings.ini line 3: ") + GetParam().Message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UnreadableSettingsTest,
    ::testing::Values(
        UnreadableLine{"PortLetters", "port=abc", "port=abc is not a port number (1 to 65535)"},
        UnreadableLine{"PortZero", "port=0", "port=0 is not a port number (1 to 65535)"},
        UnreadableLine{"PortTooLarge", "port=65536", "port=65536 is not a port number (1 to 65535)"},
        UnreadableLine{"PortEmpty", "port=", "port= is not a port number (1 to 65535)"},
        UnreadableLine{"TimeOutLetters", "timeout_ms=5s",
                       "timeout_ms=5s is not a time-out in milliseconds (1 to 3600000)"},
        UnreadableLine{"TimeOutZero", "timeout_ms=0",
                       "timeout_ms=0 is not a time-out in milliseconds (1 to 3600000)"},
        UnreadableLine{"TimeOutNegative", "timeout_ms=-1",
                       "timeout_ms=-1 is not a time-out in milliseconds (1 to 3600000)"},
        // Such a line may hold the password: it is named by its number only.
        UnreadableLine{"NoEquals", "password mango", "not a section, a remark or a key=value line"}),
    test_support::NamedBy(&UnreadableLine::Name));

struct LoginValue {
  const char* Name;
  std::string Value;
  bool Kept;  // else refused when written
};

class LoginValueTest : public ::testing::TestWithParam<LoginValue> {};

TEST_P(LoginValueTest, ReadsBackWholeOrIsRefusedWhenWritten) {
  for (const bool password : {false, true}) {
    SCOPED_TRACE(password ? "password" : "user name");
    kiln::LoaderSettings settings;
    (password ? settings.Password : settings.UserName) = GetParam().Value;
    try {
      const kiln::LoaderSettings read = kiln::ParseSettings(kiln::SettingsText(settings));
      EXPECT_TRUE(GetParam().Kept) << "written";
      EXPECT_EQ(read.UserName, settings.UserName);
      EXPECT_EQ(read.Password, settings.Password);
    } catch (const platform::Error& error) {
      EXPECT_FALSE(GetParam().Kept) << error.Message();
      EXPECT_EQ(error.Message().find(GetParam().Value), std::string::npos) << error.Message();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, LoginValueTest,
    ::testing::Values(LoginValue{"Plain", "mango", true}, LoginValue{"EqualsSign", "s3cret=x", true},
                      LoginValue{"InnerBlank", "a b", true}, LoginValue{"RemarkAndSectionCharacters", ";[x]#", true},
                      LoginValue{"Empty", "", true}, LoginValue{"Latin1", "m\xE4ngo", true},
                      LoginValue{"LastCharacterCarriageReturn", "mango\r", false},
                      LoginValue{"FirstCharacterCarriageReturn", "\rmango", false},
                      LoginValue{"LineFeedInside", "man\n[ftp]", false}, LoginValue{"TrailingBlank", "mango ", false},
                      LoginValue{"LeadingTab", "\tmango", false}),
    test_support::NamedBy(&LoginValue::Name));

#ifdef _WIN32
// The application-data folder, as the system tells the process too.
TEST(SettingsTest, DefaultPathIsInTheApplicationDataFolder) {
  const char* appData = std::getenv("APPDATA");
  ASSERT_TRUE(appData && *appData) << "no APPDATA in the environment";
  EXPECT_EQ(fs::path(kiln::DefaultSettingsPath()), fs::path(appData) / "kiln_ftp" / "settings.ini");
}
#else
struct FolderCase {
  const char* Name;
  const char* ConfigHome;  // XDG_CONFIG_HOME; null: unset
  const char* Home;        // HOME; null: unset
  const char* Expected;
};

// Sets or removes an environment variable for the test's lifetime.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedVariable() { before_ ? setenv(name_, before_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> before_;
};

class SettingsFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SettingsFolderTest, DefaultPathFollowsTheUserConfigurationDirectory) {
  const ScopedVariable configHome("XDG_CONFIG_HOME", GetParam().ConfigHome);
  const ScopedVariable home("HOME", GetParam().Home);
  EXPECT_EQ(kiln::DefaultSettingsPath(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, SettingsFolderTest,
    ::testing::Values(
        FolderCase{"ConfigHome", "/srv/config", "/home/tech", "/srv/config/kiln_ftp/settings.ini"},
        FolderCase{"HomeOnly", nullptr, "/home/tech", "/home/tech/.config/kiln_ftp/settings.ini"},
        FolderCase{"EmptyConfigHome", "", "/home/tech", "/home/tech/.config/kiln_ftp/settings.ini"},
        FolderCase{"Neither", nullptr, nullptr, "settings.ini"}),
    test_support::NamedBy(&FolderCase::Name));
#endif

}  // namespace
