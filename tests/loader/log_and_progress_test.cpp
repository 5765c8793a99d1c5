#include <gtest/gtest.h>

#include "loader/kiln_download.h"
#include "loader/log_text.h"
#include "platform/form.h"
#include "tests/loader/loader_test_support.h"

namespace {

TEST(LogAndProgressTest, LogTextDropsLineEndsAndEmptyTexts) {
  const std::pair<std::string, std::string> cases[] = {
      {"230 logged in\r\n", "230 logged in"}, {"a\n\r\n", "a"}, {"\r\n", ""},
      {"", ""},                               {"a\rb", "a\rb"}, {" x ", " x "},
  };
  for (const auto& [text, logged] : cases) EXPECT_EQ(kiln::LogText(text), logged) << text;
}

TEST(LogAndProgressTest, ProgressTextAndPercentage) {
  struct Case {
    long long sent, total;
    std::string text;
    int percent;
  };
  const Case cases[] = {
      {50, 200, "Sent 50 out of 200", 25},
      {199, 200, "Sent 199 out of 200", 99},
      {200, 200, "Sent 200 out of 200", 100},
      {0, 0, "Sent 0 out of 0", 100},  // a file of no bytes is complete
      {3000000000LL, 4000000000LL, "Sent 3000000000 out of 4000000000", 75},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(kiln::ProgressText(test.sent, test.total), test.text);
    EXPECT_EQ(kiln::ProgressPercent(test.sent, test.total), test.percent);
  }
}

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

TEST_F(WindowLogTest, ProgressBarShowsTheShareSentAndHidesAtTheEnd) {
  auto& bar = *window_.Find<platform::ProgressBar>("ProgressBar");
  auto& text = *window_.Find<platform::Label>("Progress");
  EXPECT_FALSE(bar.Visible());
  window_.ShowProgress(50, 200);
  EXPECT_TRUE(bar.Visible());
  EXPECT_EQ(bar.Position(), 25);
  EXPECT_EQ(text.Caption(), "Sent 50 out of 200");
  window_.HideProgress();
  EXPECT_FALSE(bar.Visible());
  EXPECT_EQ(text.Caption(), "");
}

TEST_F(WindowLogTest, PasswordIsNeverLogged) {
  for (const std::string password : {"mango", "s3cret", "********x"}) {
    SCOPED_TRACE(password);
    loader_test::TemporaryWorkingDirectory directory;
    loader_test::RecordingOutput output;
    kiln::TFtpDownload download(output, kiln::LoaderSettings{});
    download.RunCommandFile("pass " + password + "\nPASS\t" + password + " other\n");
    EXPECT_EQ(output.Lines, (std::vector<std::string>{"PASS ********", "PASS ********"}));
    ASSERT_NE(download.FtpClient(), nullptr);
    EXPECT_EQ(download.FtpClient()->Password, password);
  }
}

TEST_F(WindowLogTest, ControlsAreLaidOutAsDesigned) {
  struct Case {
    const char* name;
    int left, top, width, height, tab;
    const char* hint;
  };
  const Case cases[] = {
      {"IPList", 120, 16, 129, 21, 1, "Select IP address of Kiln"},
      {"Download", 272, 16, 65, 33, 0, "Click to begin download"},
      {"Dbg", 16, 72, 441, 193, 2, "Download status information"},
      {"ProgressBar", 16, 304, 441, 25, 5, "Progress of downloads"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    platform::Widget* control = window_.FindChild(test.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Left(), test.left);
    EXPECT_EQ(control->Top(), test.top);
    EXPECT_EQ(control->Width(), test.width);
    EXPECT_EQ(control->Height(), test.height);
    EXPECT_EQ(control->TabOrder(), test.tab);
    EXPECT_EQ(control->Hint(), test.hint);
  }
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
