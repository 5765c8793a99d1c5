#pragma once
// For tests of the real dialog host and menus: answers the next real dialog or pop-up menu shown
// on the GUI thread from inside its own loop, as a user would.
#include <optional>
#include <string>

#include "platform/gui/dialogs.h"

namespace platform {

// Arms one answer and returns at once: the next message box is closed with OK; the next save
// dialog chooses fileName, or is cancelled when fileName is empty.
void AnswerNextRealDialog(const std::string& fileName = {});

// The message of the last message box answered (empty after a save dialog).
std::string LastAnsweredDialogText();

// Arms one answer and returns at once: the next compressor dialog gets the choice set in its
// controls and OK pressed, or is cancelled when no choice is given.
void AnswerNextRealCompressorDialog(const std::optional<CompressorChoice>& choice);

// The settings the last answered compressor dialog opened with.
CompressorChoice LastShownCompressorChoice();

// Arms one choice and returns at once: the next pop-up menu that opens has the item with this
// caption chosen from the keyboard (down to it, then Enter), as a user would.
void ChooseInNextRealMenu(const std::string& caption);

}  // namespace platform
