#pragma once
// Sets the control's properties from the command line as a host does: a put by name on the
// automation interface for each, in an order in which no setter undoes another (the layout
// setters reset DisplayDetails, so it comes after them).
#include <iosfwd>

namespace automation {
class TKeshSrvPushXImpl;
}
struct ViewOptions;

// Failed puts are reported to errors; false when one failed.
bool PutViewProperties(automation::TKeshSrvPushXImpl& object, const ViewOptions& options, std::ostream& errors);
