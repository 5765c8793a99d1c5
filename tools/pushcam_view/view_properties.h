#pragma once
// Sets the control's properties from the command line, in an order in which no setter undoes
// another (the layout setters reset DisplayDetails, so it comes after them).
class TKeshSrvPush;
struct ViewOptions;

void ApplyViewProperties(TKeshSrvPush& control, const ViewOptions& options);
