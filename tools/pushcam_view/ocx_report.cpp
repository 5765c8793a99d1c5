/*
 * Builds the JSON text of a hosted run from a filled OcxViewState, with sizes and counts first and
 * then one line per property in the order of the list.
 */
#include "tools/pushcam_view/ocx_report.h"

#include <sstream>

#include "tools/pushcam_view/view_report.h"

namespace {

std::string JsonValue(const automation::AutomationValue& value) {
  switch (value.Type()) {
    case automation::VarType::BSTR: return JsonString(value.Display());
    case automation::VarType::BOOL: return value.AsBool() ? "true" : "false";
    case automation::VarType::Empty: return "null";
    // Written without quotes, so the text of any other type has to be valid JSON as it stands.
    default: return value.Display();
  }
}

}  // namespace

std::string BuildOcxReport(const OcxViewState& state) {
  std::ostringstream json;
  json << "{\n  \"host\": \"ocx\", \"wallSeconds\": " << state.WallSeconds << ",\n"
       << "  \"control\": {\"width\": " << state.ControlWidth << ", \"height\": " << state.ControlHeight
       << "}, \"window\": {\"width\": " << state.WindowWidth << ", \"height\": " << state.WindowHeight
       << "}, \"drawnColours\": " << state.DrawnColours << ",\n  \"properties\": {";
  // Starting without a comma and switching after the first property avoids a trailing comma, which
  // JSON forbids.
  const char* separator = "\n    ";
  for (const auto& [name, value] : state.Properties) {
    json << separator << JsonString(name) << ": " << JsonValue(value);
    separator = ",\n    ";
  }
  json << "}\n}\n";
  return json.str();
}
