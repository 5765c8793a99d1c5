/*
 * Carries out pushcam-view's dealings with the control through its automation interface:
 * connecting, loading and saving a page's object element, and running a script. Files are read
 * whole first, and the property bag carries the values between the element's text and the control.
 * Failures come back as false or none, with the reason in error or on the errors stream. The
 * extent is kept in HIMETRIC while pages and callers speak in pixels, so sizes are converted on
 * the way in.
 */
#include "tools/pushcam_view/automation_host.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "activex/hresult_text.h"
#include "activex/object_element.h"
#include "activex/property_map.h"

namespace {

using namespace automation;

// Binary mode keeps the bytes as they are on Windows too. An empty file gives an empty text; only
// a file that cannot be opened gives none.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// At the 96 pixels per inch of a page; a HIMETRIC unit is 0.01 mm.
std::uint32_t PixelsToHimetric(int pixels) { return std::uint32_t((std::int64_t(pixels) * 2540 + 48) / 96); }

}  // namespace

// False has two meanings: the call failed, which is written to errors, or Connect ran and answered
// false, which is not reported here.
bool InvokeConnect(TKeshSrvPushXImpl& object, std::ostream& errors) {
  AutomationValue connected;
  ExceptionInfo exception;
  const HRESULT result = Invoke(object, *DispIdOfName("Connect"), kDISPATCH_METHOD, {}, &connected, &exception);
  if (Failed(result)) {
    errors << "pushcam-view: Connect failed: " << DescribeFailure(result, exception) << "\n";
    return false;
  }
  return connected.AsBool();
}

std::optional<PageSize> LoadPageFile(TKeshSrvPushXImpl& object, const std::string& path, std::string& error) {
  const std::optional<std::string> html = ReadWholeFile(path);
  if (!html) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  const PageReadResult page = ReadControlObject(*html);
  if (!page.Object) {
    error = path + ": " + page.Error;
    return std::nullopt;
  }
  MemoryPropertyBag bag = page.Object->Bag();
  // Must come before the element's size is applied, since the load is handed the same extent and
  // could overwrite it.
  const HRESULT loaded = LoadFromPropertyBag(object, object.ControlExtent(), &bag, nullptr);
  if (Failed(loaded)) {
    error = path + ": loading the properties failed: " + HResultText(loaded);
    return std::nullopt;
  }
  // As a browser does after loading: the element's size becomes the extent.
  if (page.Object->Width) object.ControlExtent().Width = PixelsToHimetric(*page.Object->Width);
  // Each dimension is applied on its own, so a missing one leaves what the load put there. For 240
  // pixels: (240 * 2540 + 48) / 96 = 6350.
  if (page.Object->Height) object.ControlExtent().Height = PixelsToHimetric(*page.Object->Height);
  return PageSize{page.Object->Width, page.Object->Height};
}

bool SavePageFile(TKeshSrvPushXImpl& object, const std::string& path, int width, int height, std::string& error) {
  // The host window's size is the extent, as a container sets it.
  object.ControlExtent() = {PixelsToHimetric(width), PixelsToHimetric(height)};
  MemoryPropertyBag bag;
  // The extent is passed in here, so it has to be set before this call to be the one saved.
  const HRESULT saved = SaveToPropertyBag(object, object.ControlExtent(), &bag);
  if (Failed(saved)) {
    error = "saving the properties failed: " + HResultText(saved);
    return false;
  }
  // Opened only once the save has succeeded, so a failed save leaves an existing file untouched.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << WriteObjectElement(bag, width, height);
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

// error is set only when the file cannot be read; false with error unchanged means the script
// itself did not run through, and the caller uses this to decide what to print.
bool RunScriptFile(TKeshSrvPushXImpl& object, const std::string& path, std::ostream& report, const ScriptWait& wait,
                   std::string& error) {
  const std::optional<std::string> script = ReadWholeFile(path);
  if (!script) {
    error = "cannot read " + path;
    return false;
  }
  return RunAutomationScript(*script, object, report, wait);
}
