#pragma once
// The real video compressor dialog of the dialog host.
#include <QString>

#include "platform/gui/dialogs.h"

namespace platform::qt {

// Shows the dialog modally with choice's settings; true and choice updated on OK.
bool RunCompressorDialog(CompressorChoice& choice, const QString& title);

}  // namespace platform::qt
