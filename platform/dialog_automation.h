#pragma once
// For tests of the real dialog host: answers the next real dialog shown on the GUI thread from
// inside the dialog's own loop, as a user would.
#include <string>

namespace platform {

// Arms one answer and returns at once: the next message box is closed with OK; the next save
// dialog chooses fileName, or is cancelled when fileName is empty.
void AnswerNextRealDialog(const std::string& fileName = {});

// The message of the last message box answered (empty after a save dialog).
std::string LastAnsweredDialogText();

}  // namespace platform
