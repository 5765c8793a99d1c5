#include "tools/pushcam_view/view_properties.h"

#include <ostream>
#include <string>
#include <vector>

#include "activex/hresult_text.h"
#include "activex/kesh_srv_push_x_impl.h"
#include "tools/pushcam_view/options.h"

namespace {

using namespace automation;

class PropertyPutter {
 public:
  PropertyPutter(TKeshSrvPushXImpl& object, std::ostream& errors) : object_(object), errors_(errors) {}

  void Put(const std::string& name, const AutomationValue& value) {
    Report(name, Invoke(object_, *DispIdOfName(name), kDISPATCH_PROPERTYPUT, std::span(&value, 1)));
  }
  void Call(const std::string& name, const std::vector<AutomationValue>& arguments) {
    Report(name, Invoke(object_, *DispIdOfName(name), kDISPATCH_METHOD, arguments));
  }
  template <typename Enum>
  void PutEnumeration(const std::string& name, Enum value) {
    Put(name, AutomationValue::I4(static_cast<int>(value)));
  }
  bool AllSucceeded() const { return succeeded_; }

 private:
  struct Outcome {
    HRESULT Result;
    ExceptionInfo Exception;
  };
  static Outcome Invoke(MemberTarget& object, DISPID dispId, unsigned flags, std::span<const AutomationValue> arguments) {
    Outcome outcome{kS_OK, {}};
    outcome.Result = automation::Invoke(object, dispId, flags, arguments, nullptr, &outcome.Exception);
    return outcome;
  }
  void Report(const std::string& name, const Outcome& outcome) {
    if (Succeeded(outcome.Result)) return;
    errors_ << "pushcam-view: " << name << " failed: " << DescribeFailure(outcome.Result, outcome.Exception) << "\n";
    succeeded_ = false;
  }

  TKeshSrvPushXImpl& object_;
  std::ostream& errors_;
  bool succeeded_ = true;
};

}  // namespace

bool PutViewProperties(TKeshSrvPushXImpl& object, const ViewOptions& options, std::ostream& errors) {
  PropertyPutter put(object, errors);
  if (options.URL) put.Put("URL", AutomationValue::Text(*options.URL));
  if (options.WebPort) put.Put("WebPort", AutomationValue::UI2(*options.WebPort));
  if (options.CGIType) put.PutEnumeration("CGIType", *options.CGIType);
  if (options.Resolution) put.PutEnumeration("Resolution", *options.Resolution);
  if (options.MaxCam) put.Put("MaxCam", AutomationValue::UI2(*options.MaxCam));
  if (options.FullCamNum) put.Put("FullCamNum", AutomationValue::UI2(*options.FullCamNum));
  for (std::size_t i = 0; i < options.QuadCameras.size(); ++i)
    put.Put("Quad" + std::to_string(i + 1) + "CamNum", AutomationValue::UI2(options.QuadCameras[i]));
  for (std::size_t i = 0; i < options.CameoCameras.size(); ++i)
    put.Put("Cameo" + std::to_string(i + 1) + "CamNum", AutomationValue::UI2(options.CameoCameras[i]));
  if (options.PlayCamNum) put.Put("PlayCamNum", AutomationValue::UI2(*options.PlayCamNum));
  if (options.PlayControl) put.PutEnumeration("PlayControl", *options.PlayControl);
  if (options.ScreenMode) put.PutEnumeration("CurrentScreenMode", *options.ScreenMode);
  if (options.QuadMode) put.Put("QuadMode", AutomationValue::Bool(true));
  if (options.MultiScreenMode) put.PutEnumeration("MultiScreenMode", *options.MultiScreenMode);
  if (options.PlaybackMode) put.Put("PlaybackMode", AutomationValue::Bool(true));
  if (options.DisplayDetails) put.Put("DisplayDetails", AutomationValue::Bool(*options.DisplayDetails));
  if (options.DisplayText) put.Put("DisplayText", AutomationValue::Text(*options.DisplayText));
  if (options.TextEnable) put.Put("TextEnable", AutomationValue::Bool(*options.TextEnable));
  if (options.Goto)
    put.Call("Goto", {AutomationValue::Text(options.Goto->Time), AutomationValue::Text(options.Goto->Date),
                      AutomationValue::Bool(options.Goto->Play)});
  return put.AllSucceeded();
}

