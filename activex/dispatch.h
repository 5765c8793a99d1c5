#pragma once
// The late-bound side of IKeshSrvPushX, driven by the member table: names to DISPIDs, and
// Invoke by DISPID and kind, with the arguments coerced to the declared types as the
// type-library dispatcher does. Whatever carries out the members is a MemberTarget, so the
// same rows are reached early-bound (by function-table index) and late-bound.
#include <span>
#include <string>
#include <string_view>

#include "activex/automation_value.h"
#include "activex/error_info.h"
#include "activex/type_library.h"

namespace automation {

class MemberTarget {
 public:
  virtual ~MemberTarget() = default;
  // Carries out one member. Arguments are the member's [in] parameters, in declaration order,
  // already of their declared types; the value of an [out, retval] parameter goes to result.
  virtual HRESULT InvokeMember(const MemberDescription& member, std::span<const AutomationValue> arguments,
                               AutomationValue* result) = 0;
};

// GetIDsOfNames: the first name is a member (any case), the rest its parameters, whose
// DISPIDs are their positions. Unknown names get kDISPID_UNKNOWN and the result
// kDISP_E_UNKNOWNNAME.
HRESULT GetIDsOfNames(std::span<const std::u16string> names, std::span<DISPID> dispIds);

// Invoke: flags are kDISPATCH_* bits; arguments in call order (not COM's reversed order).
// A property DISPID with kDISPATCH_PROPERTYPUT reaches the put, else the get; a method needs
// kDISPATCH_METHOD. Writing a read-only property gives kDISP_E_MEMBERNOTFOUND without reaching
// the target. On kDISP_E_EXCEPTION the thread's error information fills exception.
HRESULT Invoke(MemberTarget& target, DISPID dispId, unsigned flags, std::span<const AutomationValue> arguments,
               AutomationValue* result, ExceptionInfo* exception = nullptr, unsigned* argumentError = nullptr);

// Early binding: the member at a function-table index (0 is the first member after
// IDispatch's four functions).
HRESULT CallByIndex(MemberTarget& target, std::size_t index, std::span<const AutomationValue> arguments,
                    AutomationValue* result);

// A property's get and put halves by its DISPID, as persistence uses them.
HRESULT GetProperty(MemberTarget& target, DISPID property, AutomationValue& value);
HRESULT PutProperty(MemberTarget& target, DISPID property, const AutomationValue& value);

}  // namespace automation
