#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/file_filter.h"
#include "platform/gui/form.h"
#include "tests/support/case_names.h"

namespace platform {
namespace {

constexpr int kWaitMs = 5000;

TEST(FormControls, ActivationThenButtonClickLettingTheFieldBeingLeftRunOnExitFirst) {
  Form form;
  form.SetClientSize(300, 100);
  ComboBox address(&form, &form);
  address.SetBounds(10, 10, 120, 21);
  Button download(&form, &form);
  download.SetBounds(150, 10, 65, 33);
  std::vector<std::string> events;
  address.OnExit = [&] { events.push_back("exit " + address.Text()); };
  download.OnClick = [&] { events.push_back("click"); };

  int activations = 0;
  form.OnActivate = [&] { ++activations; };

  form.Show();
  address.SetFocus();
  ASSERT_TRUE(ProcessEventsUntil([&] { return address.Focused(); }, kWaitMs));
  EXPECT_EQ(activations, 1) << "the window system's activation reaches OnActivate";
  address.SetText("192.168.1.20");
  download.Click();
  EXPECT_EQ(events, (std::vector<std::string>{"exit 192.168.1.20", "click"}));
  EXPECT_TRUE(download.Focused());
}

TEST(FormControls, ResizingTheFormReportsTheNewSize) {
  Form form;
  form.SetClientSize(300, 100);
  form.Show();
  std::vector<int> widths;
  form.OnResize = [&] { widths.push_back(form.Width()); };
  form.SetClientSize(420, 180);
  ASSERT_TRUE(ProcessEventsUntil([&] { return !widths.empty(); }, kWaitMs));
  EXPECT_EQ(widths.back(), 420);
  EXPECT_EQ(form.Height(), 180);
}

TEST(FormControls, ComboBoxKeepsItsTextWhileItemsChange) {
  ComboBox box(nullptr, nullptr);
  box.AddItem("10.0.0.1");
  box.AddItem("10.0.0.2");
  EXPECT_EQ(box.Text(), "") << "adding items does not choose one";
  ASSERT_EQ(box.ItemCount(), 2);
  EXPECT_EQ(box.Item(1), "10.0.0.2");
  box.SetText("typed");
  box.AddItem("10.0.0.3");
  EXPECT_EQ(box.Text(), "typed");
  box.ClearItems();
  EXPECT_EQ(box.ItemCount(), 0);
  EXPECT_EQ(box.Text(), "");
}

TEST(FormControls, MemoLinesAndProgressPosition) {
  Memo log(nullptr, nullptr);
  log.AddLine("220 ready");
  log.AddLine("USER kiln");
  log.AddLine("331 password");
  log.DeleteLine(1);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"220 ready", "331 password"}));
  log.Clear();
  EXPECT_EQ(log.LineCount(), 0);

  ProgressBar bar(nullptr, nullptr);
  bar.SetRange(0, 100);
  EXPECT_EQ(bar.Position(), 0);
  const int positions[][2] = {{40, 40}, {150, 100}, {-5, 0}};
  for (const auto& [set, read] : positions) {
    SCOPED_TRACE(set);
    bar.SetPosition(set);
    EXPECT_EQ(bar.Position(), read);
  }
}

// A small credentials form: two edit boxes and an OK button that closes it.
struct CredentialsForm {
  Form form;
  EditBox user{&form, &form};
  EditBox password{&form, &form};
  Button ok{&form, &form};
  std::string entered;

  CredentialsForm() {
    user.SetName("User");
    password.SetName("Password");
    password.SetMasked(true);
    ok.SetName("btnOK");
    ok.OnClick = [this] {
      entered = user.Text() + ":" + password.Text();
      form.Close();
    };
  }
};

TEST(ModalForms, ScriptFillsEditsAndClicksButton) {
  ScriptedDialogs dialogs;
  CredentialsForm credentials;
  dialogs.ModalScripts.push_back([](Form& form) {
    EXPECT_TRUE(form.ModalOpen());
    form.Find<EditBox>("User")->SetText("admin");
    form.Find<EditBox>("Password")->SetText("secret");
    form.Find<Button>("btnOK")->Click();
  });
  credentials.form.ShowModal();
  EXPECT_EQ(credentials.entered, "admin:secret");
  EXPECT_FALSE(credentials.form.ModalOpen());
  EXPECT_TRUE(credentials.password.Masked());
  EXPECT_EQ(credentials.form.FindChild("Missing"), nullptr);

  credentials.entered = "untouched";
  credentials.form.ShowModal();  // no script: closed as by its close box
  EXPECT_EQ(credentials.entered, "untouched");
  EXPECT_EQ(dialogs.ModalFormsShown(), 2);
}

TEST(ModalForms, RealHostRunsNestedLoopUntilFormCloses) {
  CredentialsForm credentials;
  PostToGuiThread([&] {
    EXPECT_TRUE(credentials.form.ModalOpen());
    EXPECT_TRUE(credentials.form.Visible());
    credentials.user.SetText("viewer");
    credentials.ok.Click();
  });
  credentials.form.ShowModal();
  EXPECT_EQ(credentials.entered, "viewer:");
  EXPECT_FALSE(credentials.form.Visible());
}

TEST(ModalForms, ClosingTheLastWindowWhileNoApplicationLoopRunsEndsNoLaterModalLoop) {
  Form only;
  only.Show();
  only.Close();
  CredentialsForm credentials;
  PostToGuiThread([&] { credentials.ok.Click(); });
  credentials.form.ShowModal();
  EXPECT_EQ(credentials.entered, ":") << "the modal loop ran until its button closed it";
}

TEST(ScriptedDialogHost, RecordsWhatWasShownAndAnswersSaveDialogsFromQueue) {
  {
    ScriptedDialogs dialogs;
    EXPECT_EQ(&Dialogs(), &dialogs);
    ShowMessage("User Name and Password to Long");
    ShowErrorBox("Socket error");
    std::thread other([] { ShowMessage("from a worker"); });
    other.join();
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"User Name and Password to Long", "from a worker"}));
    EXPECT_EQ(dialogs.Errors(), std::vector<std::string>{"Socket error"});

    dialogs.SaveAnswers = {"still.jpg", std::nullopt};
    SaveDialog save(nullptr);
    save.Filter = "Jpeg files (*.jpg)|*.jpg";
    struct Answer {
      bool chosen;
      std::string fileName;
    };
    const Answer expected[] = {{true, "still.jpg"}, {false, "still.jpg"}, {false, "still.jpg"}};
    for (const Answer& e : expected) {
      EXPECT_EQ(save.Execute(), e.chosen);
      EXPECT_EQ(save.FileName, e.fileName);
    }
    EXPECT_EQ(dialogs.SaveFilters().size(), 3u);
    EXPECT_EQ(dialogs.SaveFilters().front(), "Jpeg files (*.jpg)|*.jpg");
  }
  EXPECT_EQ(dynamic_cast<ScriptedDialogs*>(&Dialogs()), nullptr) << "uninstalled with its lifetime";
}

struct FilterCase {
  const char* What;
  const char* Filter;
  const char* Expected;
};

const FilterCase kFilterCases[] = {
    {"one pair", "Jpeg files (*.jpg)|*.jpg", "Jpeg files (*.jpg)"},
    {"pattern added to the name", "Jpeg files|*.jpg", "Jpeg files (*.jpg)"},
    {"two pairs, two patterns", "Pictures|*.jpg;*.jpeg|All files (*.*)|*.*", "Pictures (*.jpg *.jpeg);;All files (*.*)"},
    {"a name without a pattern", "AVI files", "AVI files (*)"},
    {"empty", "", ""},
};

class FileFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, PairsBecomeToolkitFilterEntries) {
  EXPECT_EQ(ToToolkitFileFilter(GetParam().Filter), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Filters, FileFilterTest, ::testing::ValuesIn(kFilterCases),
                         test_support::NamedBy(&FilterCase::What));

}  // namespace
}  // namespace platform
