/*
 * Opens real message and save dialogs and checks what they return. Each answer is arranged before
 * its dialog opens, because the call that opens it does not return until the dialog is closed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dialog_automation.h"
#include "platform/dialogs.h"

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
  // A file left by an earlier run could bring up a question about overwriting it.
  std::filesystem::remove(chosen);
  SaveDialog dialog(nullptr);
  dialog.Filter = "Jpeg files (*.jpg)|*.jpg";

  AnswerNextRealDialog(chosen);
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(std::filesystem::path(dialog.FileName), std::filesystem::path(chosen));

  // With no file name given, the save dialog is cancelled.
  AnswerNextRealDialog();
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(std::filesystem::path(dialog.FileName), std::filesystem::path(chosen)) << "a cancelled dialog leaves it";
}

}  // namespace
}  // namespace platform
