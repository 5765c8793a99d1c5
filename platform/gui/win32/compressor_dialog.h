#pragma once
// The real video compressor dialog of the Windows dialog host, and the identifiers of its
// controls (which the dialog automation of tests sets as a user would).
#include <string>

#include "platform/gui/dialogs.h"

namespace platform::win32 {

constexpr int kCompressorFullFrames = 101;  // radio button
constexpr int kCompressorMotionJpeg = 102;  // radio button
constexpr int kCompressorQuality = 103;     // edit, digits only
// The window property that marks a dialog as the compressor dialog.
constexpr const char* kCompressorDialogProperty = "PushcamCompressorDialog";

// Shows the dialog modally with choice's settings; true and choice updated on OK.
bool RunCompressorDialog(CompressorChoice& choice, const std::string& title);

}  // namespace platform::win32
