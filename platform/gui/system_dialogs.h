#pragma once
// The backend's dialog host: the one that shows real message boxes, save dialogs and modal
// forms, in force while no other host is installed.
#include "platform/gui/dialogs.h"

namespace platform {

DialogHost& SystemDialogs();

}  // namespace platform
