#include "tools/pushcam_view/view_properties.h"

#include <ostream>
#include <string>
#include <vector>

#include "activex/hresult_text.h"
#include "activex/kesh_srv_push_x_impl.h"
#include "tools/pushcam_view/options.h"

namespace {

using namespace automation;

struct Outcome {
  HRESULT Result = kS_OK;
  ExceptionInfo Exception;
};

Outcome Run(TKeshSrvPushXImpl& object, const PropertyPut& put) {
  Outcome outcome;
  outcome.Result = Invoke(object, *DispIdOfName(put.Name), put.Method ? kDISPATCH_METHOD : kDISPATCH_PROPERTYPUT,
                          put.Values, nullptr, &outcome.Exception);
  return outcome;
}

// The puts in order; Put takes the value as the property's type, Enumeration a 32-bit integer.
class PutList {
 public:
  void Put(const std::string& name, AutomationValue value) { puts_.push_back({name, {std::move(value)}, false}); }
  template <typename Enum>
  void Enumeration(const std::string& name, Enum value) {
    Put(name, AutomationValue::I4(static_cast<int>(value)));
  }
  void Call(const std::string& name, std::vector<AutomationValue> arguments) {
    puts_.push_back({name, std::move(arguments), true});
  }
  std::vector<PropertyPut> Take() { return std::move(puts_); }

 private:
  std::vector<PropertyPut> puts_;
};

}  // namespace

std::vector<PropertyPut> ViewPropertyPuts(const ViewOptions& options) {
  PutList put;
  if (options.URL) put.Put("URL", AutomationValue::Text(*options.URL));
  if (options.WebPort) put.Put("WebPort", AutomationValue::UI2(*options.WebPort));
  if (options.CGIType) put.Enumeration("CGIType", *options.CGIType);
  if (options.Resolution) put.Enumeration("Resolution", *options.Resolution);
  if (options.MaxCam) put.Put("MaxCam", AutomationValue::UI2(*options.MaxCam));
  if (options.FullCamNum) put.Put("FullCamNum", AutomationValue::UI2(*options.FullCamNum));
  for (std::size_t i = 0; i < options.QuadCameras.size(); ++i)
    put.Put("Quad" + std::to_string(i + 1) + "CamNum", AutomationValue::UI2(options.QuadCameras[i]));
  for (std::size_t i = 0; i < options.CameoCameras.size(); ++i)
    put.Put("Cameo" + std::to_string(i + 1) + "CamNum", AutomationValue::UI2(options.CameoCameras[i]));
  if (options.PlayCamNum) put.Put("PlayCamNum", AutomationValue::UI2(*options.PlayCamNum));
  if (options.PlayControl) put.Enumeration("PlayControl", *options.PlayControl);
  if (options.ScreenMode) put.Enumeration("CurrentScreenMode", *options.ScreenMode);
  if (options.QuadMode) put.Put("QuadMode", AutomationValue::Bool(true));
  if (options.MultiScreenMode) put.Enumeration("MultiScreenMode", *options.MultiScreenMode);
  if (options.PlaybackMode) put.Put("PlaybackMode", AutomationValue::Bool(true));
  if (options.DisplayDetails) put.Put("DisplayDetails", AutomationValue::Bool(*options.DisplayDetails));
  if (options.DisplayText) put.Put("DisplayText", AutomationValue::Text(*options.DisplayText));
  if (options.TextEnable) put.Put("TextEnable", AutomationValue::Bool(*options.TextEnable));
  if (options.Goto)
    put.Call("Goto", {AutomationValue::Text(options.Goto->Time), AutomationValue::Text(options.Goto->Date),
                      AutomationValue::Bool(options.Goto->Play)});
  return put.Take();
}

bool PutViewProperties(TKeshSrvPushXImpl& object, const ViewOptions& options, std::ostream& errors) {
  bool allSucceeded = true;
  for (const PropertyPut& put : ViewPropertyPuts(options)) {
    const Outcome outcome = Run(object, put);
    if (Succeeded(outcome.Result)) continue;
    errors << "pushcam-view: " << put.Name << " failed: " << DescribeFailure(outcome.Result, outcome.Exception) << "\n";
    allSucceeded = false;
  }
  return allSucceeded;
}
