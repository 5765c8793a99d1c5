#pragma once
// pushcam-view --ocx: the program as a real COM container of the registered Pushcam.ocx.
#include <iosfwd>

#include "tools/pushcam_view/options.h"

// Creates the control by its ProgID, loads --page into its property bag, activates it in place
// in the program's window and gives it the window's client area with SetObjectRects whenever
// the window is resized; connects when the page names a unit. At exit it reports the control's
// status, its window's size and how many colours its drawing holds. The exit status: 0, or 1
// when the control cannot be created, loaded or activated.
int RunOcxHost(ViewOptions options, std::ostream& out, std::ostream& errors);
