#pragma once
// pushcam-view as an automation host: it reaches the control only through IKeshSrvPushX, as
// a page or a script would. Connect is an invoke; a web page's <object> element is loaded as
// the browser's property bag; a script runs late-bound calls; the properties can be saved as
// an <object> element to paste into a page. (The property options' puts: view_properties.h.)
#include <iosfwd>
#include <optional>
#include <string>

#include "activex/automation_script.h"
#include "activex/kesh_srv_push_x_impl.h"

// Invokes Connect; its VARIANT_BOOL result, or false when the call failed (reported to errors).
bool InvokeConnect(automation::TKeshSrvPushXImpl& object, std::ostream& errors);

struct PageSize {
  std::optional<int> Width;
  std::optional<int> Height;
};

// Loads the control's <object> element of the page file into the object's property bag
// loading; its width and height in pixels when given. None, with the reason in error, when
// the file cannot be read, has no such element, or the load fails.
std::optional<PageSize> LoadPageFile(automation::TKeshSrvPushXImpl& object, const std::string& path,
                                     std::string& error);

// Saves the properties (bag save) as an <object> element of the given size in pixels, which
// also becomes the saved extent.
bool SavePageFile(automation::TKeshSrvPushXImpl& object, const std::string& path, int width, int height,
                  std::string& error);

// Runs the script file, reporting each line to report. False when the file cannot be read
// (error says why) or a call failed.
bool RunScriptFile(automation::TKeshSrvPushXImpl& object, const std::string& path, std::ostream& report,
                   const automation::ScriptWait& wait, std::string& error);
