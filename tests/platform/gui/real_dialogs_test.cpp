#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui/dialog_automation.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/form.h"
#include "platform/gui/popup_menu.h"

namespace platform {
namespace {

// The dialogs the system shows (no scripted host installed), answered from inside their loops.
TEST(RealDialogs, MessageBoxShowsItsTextAndReturnsOnOk) {
  ASSERT_EQ(dynamic_cast<ScriptedDialogs*>(&Dialogs()), nullptr);
  AnswerNextRealDialog();
  ShowMessage("Unable to open the file");
  EXPECT_EQ(LastAnsweredDialogText(), "Unable to open the file");
}

TEST(RealDialogs, SaveDialogReturnsTheChosenFileAndReportsCancel) {
  const std::string chosen = (std::filesystem::temp_directory_path() / "pushcam-still.jpg").string();
  std::filesystem::remove(chosen);
  SaveDialog dialog(nullptr);
  dialog.Filter = "Jpeg files (*.jpg)|*.jpg";

  AnswerNextRealDialog(chosen);
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(std::filesystem::path(dialog.FileName), std::filesystem::path(chosen));

  AnswerNextRealDialog();
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(std::filesystem::path(dialog.FileName), std::filesystem::path(chosen)) << "a cancelled dialog leaves it";
}

// The compressor dialog opens with the settings passed in; OK gives the ones set in it, Cancel
// leaves the settings as they were.
TEST(RealDialogs, CompressorDialogShowsTheSettingsAndReturnsTheChosenOnes) {
  const CompressorChoice motionJpeg{CompressorChoice::Compressor::MotionJpeg, 55};
  CompressorChoice choice;
  AnswerNextRealCompressorDialog(motionJpeg);
  ASSERT_TRUE(Dialogs().ExecuteCompressorDialog(choice));
  EXPECT_EQ(LastShownCompressorChoice(), CompressorChoice{});
  EXPECT_EQ(choice, motionJpeg);

  AnswerNextRealCompressorDialog(CompressorChoice{});
  ASSERT_TRUE(Dialogs().ExecuteCompressorDialog(choice));
  EXPECT_EQ(LastShownCompressorChoice(), motionJpeg) << "an earlier choice is shown first";
  EXPECT_EQ(choice.Kind, CompressorChoice::Compressor::FullFrames);

  const CompressorChoice before = choice;
  AnswerNextRealCompressorDialog(std::nullopt);
  EXPECT_FALSE(Dialogs().ExecuteCompressorDialog(choice));
  EXPECT_EQ(choice, before);
}

// The menu the system shows, opened over an active window: the chosen item's handler runs once
// the menu has closed; a disabled item cannot be chosen.
TEST(RealPopupMenu, ChosenItemRunsItsHandlerAndADisabledOneNothing) {
  Form window;
  window.SetClientSize(200, 120);
  window.Show();
  PopupMenu menu(nullptr);
  std::vector<std::string> chosen;
  menu.AddItem("Display Details", [&] { chosen.push_back("details"); });
  menu.AddItem("-");
  menu.AddItem("Save Image", [&] { chosen.push_back("save"); });
  menu.AddItem("Stop AVI", [&] { chosen.push_back("stop"); }).SetEnabled(false);
  const Rect at = window.Bounds();

  ChooseInNextRealMenu("Save Image");
  menu.Popup(at.Left + 20, at.Top + 20);
  ChooseInNextRealMenu("Stop AVI");
  menu.Popup(at.Left + 20, at.Top + 20);
  EXPECT_EQ(chosen, std::vector<std::string>{"save"});
}

}  // namespace
}  // namespace platform
