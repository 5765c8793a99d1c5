#include <gtest/gtest.h>

#include <cstdint>

#include "loader/kiln_download.h"
#include "loader/log_text.h"
#include "platform/gui/form.h"
#include "tests/loader/loader_test_support.h"
#include "tests/support/case_names.h"

namespace {

struct LoggedText {
  const char* What;
  std::string Text;
  std::string Logged;
};

const LoggedText kLoggedTexts[] = {
    {"CR LF dropped", "230 logged in\r\n", "230 logged in"}, {"every line end at the end", "a\n\r\n", "a"},
    {"only a line end", "\r\n", ""},                        {"empty", "", ""},
    {"inner CR kept", "a\rb", "a\rb"},                       {"blanks kept", " x ", " x "},
};

class LogTextTest : public ::testing::TestWithParam<LoggedText> {};

TEST_P(LogTextTest, DropsLineEndsAndEmptyTexts) { EXPECT_EQ(kiln::LogText(GetParam().Text), GetParam().Logged); }

INSTANTIATE_TEST_SUITE_P(Texts, LogTextTest, ::testing::ValuesIn(kLoggedTexts),
                         test_support::NamedBy(&LoggedText::What));

struct ProgressCase {
  const char* What;
  std::int64_t Sent, Total;
  std::string Text;
  int Percent;
};

const ProgressCase kProgressCases[] = {
    {"a quarter", 50, 200, "Sent 50 out of 200", 25},
    {"rounded down", 199, 200, "Sent 199 out of 200", 99},
    {"all", 200, 200, "Sent 200 out of 200", 100},
    {"a file of no bytes is complete", 0, 0, "Sent 0 out of 0", 100},
    {"beyond 32 bits", 3000000000LL, 4000000000LL, "Sent 3000000000 out of 4000000000", 75},
    {"largest sizes", 9000000000000000000LL, INT64_MAX, "Sent 9000000000000000000 out of 9223372036854775807", 97},
    {"just short of all of the largest", INT64_MAX - 1, INT64_MAX,
     "Sent 9223372036854775806 out of 9223372036854775807", 99},
};

class ProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressTest, TextAndPercentage) {
  EXPECT_EQ(kiln::ProgressText(GetParam().Sent, GetParam().Total), GetParam().Text);
  EXPECT_EQ(kiln::ProgressPercent(GetParam().Sent, GetParam().Total), GetParam().Percent);
}

INSTANTIATE_TEST_SUITE_P(Shares, ProgressTest, ::testing::ValuesIn(kProgressCases),
                         test_support::NamedBy(&ProgressCase::What));

class WindowLogTest : public ::testing::Test {
 protected:
  kiln::TKilnDownload window_{kiln::LoaderSettings{}};
  platform::Memo& log_ = *window_.Find<platform::Memo>("Dbg");
};

TEST_F(WindowLogTest, KeepsTheNewest201Lines) {
  window_.LogLine("");
  window_.LogLine("\r\n");
  EXPECT_EQ(log_.LineCount(), 0);
  for (int i = 1; i <= 250; ++i) window_.LogLine("line " + std::to_string(i) + "\r\n");
  ASSERT_EQ(log_.LineCount(), 201);
  EXPECT_EQ(log_.Line(0), "line 50");
  EXPECT_EQ(log_.Line(200), "line 250");
}

class WindowProgressTest : public WindowLogTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(WindowProgressTest, BarShowsTheShareSentAndHidesAtTheEnd) {
  auto& bar = *window_.Find<platform::ProgressBar>("ProgressBar");
  auto& text = *window_.Find<platform::Label>("Progress");
  EXPECT_FALSE(bar.Visible());
  window_.ShowProgress(GetParam().Sent, GetParam().Total);
  EXPECT_TRUE(bar.Visible());
  EXPECT_EQ(bar.Position(), GetParam().Percent);
  EXPECT_EQ(text.Caption(), GetParam().Text);
  window_.HideProgress();
  EXPECT_FALSE(bar.Visible());
  EXPECT_EQ(text.Caption(), "");
}

INSTANTIATE_TEST_SUITE_P(Shares, WindowProgressTest, ::testing::ValuesIn(kProgressCases),
                         test_support::NamedBy(&ProgressCase::What));

struct LoggedPassword {
  const char* What;
  std::string Password;
};

const LoggedPassword kLoggedPasswords[] = {
    {"plain", "mango"}, {"with digits", "s3cret"}, {"beginning like the mask", "********x"}};

class PasswordLogTest : public ::testing::TestWithParam<LoggedPassword> {};

TEST_P(PasswordLogTest, IsNeverLogged) {
  const std::string& password = GetParam().Password;
  loader_test::TemporaryWorkingDirectory directory;
  loader_test::RecordingOutput output;
  kiln::TFtpDownload download(output, kiln::LoaderSettings{});
  download.RunCommandFile("pass " + password + "\nPASS\t" + password + " other\n");
  EXPECT_EQ(output.Lines, (std::vector<std::string>{"PASS ********", "PASS ********"}));
  ASSERT_NE(download.FtpClient(), nullptr);
  EXPECT_EQ(download.FtpClient()->Password, password);
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordLogTest, ::testing::ValuesIn(kLoggedPasswords),
                         test_support::NamedBy(&LoggedPassword::What));

struct ControlPlace {
  const char* Name;
  int Left, Top, Width, Height, Tab;
  const char* Hint;
};

const ControlPlace kControlPlaces[] = {
    {"IPList", 120, 16, 129, 21, 1, "Select IP address of Kiln"},
    {"Download", 272, 16, 65, 33, 0, "Click to begin download"},
    {"Dbg", 16, 72, 441, 193, 2, "Download status information"},
    {"ProgressBar", 16, 304, 441, 25, 5, "Progress of downloads"},
};

class ControlPlaceTest : public WindowLogTest, public ::testing::WithParamInterface<ControlPlace> {};

TEST_P(ControlPlaceTest, IsAsDesigned) {
  platform::Widget* control = window_.FindChild(GetParam().Name);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->Left(), GetParam().Left);
  EXPECT_EQ(control->Top(), GetParam().Top);
  EXPECT_EQ(control->Width(), GetParam().Width);
  EXPECT_EQ(control->Height(), GetParam().Height);
  EXPECT_EQ(control->TabOrder(), GetParam().Tab);
  EXPECT_EQ(control->Hint(), GetParam().Hint);
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlPlaceTest, ::testing::ValuesIn(kControlPlaces),
                         test_support::NamedBy(&ControlPlace::Name));

TEST_F(WindowLogTest, LabelAndCaptionsAreAsDesigned) {
  // The label is sized to its text, which must show whole without reaching the list.
  const auto* label = window_.Find<platform::Label>("SelUnit");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Caption(), "Select Unit");
  EXPECT_EQ(label->Left(), 56);
  EXPECT_EQ(label->Top(), 16);
  EXPECT_GE(label->Width(), 40);
  EXPECT_LE(label->Left() + label->Width(), 120);
  EXPECT_EQ(label->TabOrder(), 4);
  EXPECT_EQ(window_.Caption(), "Kiln FTP Download 1.0 (001)");
  EXPECT_EQ(window_.Find<platform::Button>("Download")->Caption(), "Download");
}

}  // namespace
