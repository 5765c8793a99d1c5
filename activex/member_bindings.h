#pragma once
// How each property and method of IKeshSrvPushX reaches the viewer control: one binding per
// property (shared by its Get/Set methods and its get/put halves) and per method, keyed by
// the DISPID the member table's BoundTo names.
#include <span>

#include "activex/automation_value.h"

namespace automation {

class TKeshSrvPushXImpl;

struct MemberBinding {
  DISPID Id = 0;
  AutomationValue (*Get)(TKeshSrvPushXImpl&) = nullptr;
  void (*Put)(TKeshSrvPushXImpl&, const AutomationValue&) = nullptr;
  // A method: its [in] arguments in order; its [out, retval] value, or empty.
  AutomationValue (*Call)(TKeshSrvPushXImpl&, std::span<const AutomationValue>) = nullptr;
};

// None for a member the control cannot carry out yet.
const MemberBinding* FindBinding(DISPID id);

}  // namespace automation
