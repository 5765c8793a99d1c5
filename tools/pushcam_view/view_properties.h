#pragma once
// Sets the control's properties from the command line as a host does: a put by name on the
// automation interface for each, in an order in which no setter undoes another (the layout
// setters reset DisplayDetails, so it comes after them). The same list serves the program's own
// control and, in --ocx, the registered control behind IDispatch.
#include <iosfwd>
#include <string>
#include <vector>

#include "activex/automation_value.h"

namespace automation {
class TKeshSrvPushXImpl;
}
struct ViewOptions;

// A property put (one value) or a method call (its arguments), by name.
struct PropertyPut {
  std::string Name;
  std::vector<automation::AutomationValue> Values;
  bool Method = false;
};

// The puts and calls the options ask for, in order.
std::vector<PropertyPut> ViewPropertyPuts(const ViewOptions& options);

// Failed puts are reported to errors; false when one failed.
bool PutViewProperties(automation::TKeshSrvPushXImpl& object, const ViewOptions& options, std::ostream& errors);
