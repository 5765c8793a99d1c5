#pragma once
// A small script of late-bound calls, one a line, as a script host would make them:
//   put NAME VALUE      property put by name
//   get NAME            property get (or a Get method)
//   call NAME ARGS...   method call
//   dispid NAME         the name's DISPID
//   wait SECONDS        lets the control run (the host's event loop)
// Values: "quoted text" (with \" and \\), true/false, decimal integers, or a bare word as
// text; the dispatcher converts them to the member's types. '#' starts a comment line.
// Every line is echoed with its outcome: "get QuadMode -> True", or for a failure the
// HRESULT and the error description.
#include <functional>
#include <ostream>
#include <string_view>

#include "activex/dispatch.h"

namespace automation {

using ScriptWait = std::function<void(double seconds)>;

// True when every line succeeded (S_FALSE, a vetoed put, counts as success).
bool RunAutomationScript(std::string_view script, MemberTarget& object, std::ostream& report, const ScriptWait& wait);

}  // namespace automation
