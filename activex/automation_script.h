#pragma once
// A small script of late-bound calls, one a line, as a script host would make them:
//   put NAME VALUE      property put by name
//   get NAME            property get (or a Get method)
//   call NAME ARGS...   method call
//   dispid NAME         the name's DISPID
//   wait SECONDS        lets the control run (the host's event loop); a finite number
//                       of seconds, which the host may cut where its run ends
// Values: "quoted text" (with \" and \\), true/false, decimal integers, or a bare word as
// text; the dispatcher converts them to the member's types. '#' starts a comment line.
// Every line is echoed with its outcome: "get QuadMode -> True", or for a failure the
// HRESULT and the error description.
#include <functional>
#include <ostream>
#include <string_view>

#include "activex/dispatch.h"

namespace automation {

// Lets the control run; false when the host's run ended meanwhile (its time was up, or it was
// asked to stop): the wait is reported cut and the rest of the script is not run.
using ScriptWait = std::function<bool(double seconds)>;

// True when every line run succeeded (S_FALSE, a vetoed put, counts as success).
bool RunAutomationScript(std::string_view script, MemberTarget& object, std::ostream& report, const ScriptWait& wait);

}  // namespace automation
