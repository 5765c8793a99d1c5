#pragma once
// pushcam-view --ocx: the program as a real COM container of the registered Pushcam.ocx.
#include <iosfwd>

#include "tools/pushcam_view/options.h"

// Creates the control by its ProgID, loads --page into its property bag, activates it in place
// in the program's window and gives it the window's client area with SetObjectRects whenever
// the window is resized; puts the command line's properties on it and connects when it names
// a unit. The run ends at --seconds, a stop request (Ctrl+C) or the window's close. At exit it
// prints the control's status, its window's size and how many colours its drawing holds, and
// writes --report (the properties as gets return them) and --screenshot (its drawing). The
// exit status: 0, or 1 when the control cannot be created, loaded or activated, a put failed
// or an output could not be written.
int RunOcxHost(ViewOptions options, std::ostream& out, std::ostream& errors);
