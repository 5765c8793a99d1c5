#pragma once
// The interfaces the control's COM object answers to, in the order QueryInterface searches
// them, with their standard IIDs; and the two connection points' interfaces.
#include <span>
#include <string_view>

#include "activex/guid.h"
#include "activex/hresult.h"

namespace automation {

struct InterfaceId {
  std::string_view Name;
  Guid Iid;
};

inline constexpr Guid kIID_IUnknown = MakeGuid("00000000-0000-0000-C000-000000000046");
inline constexpr Guid kIID_IDispatch = MakeGuid("00020400-0000-0000-C000-000000000046");
inline constexpr Guid kIID_IPersistPropertyBag = MakeGuid("37D84F60-42CB-11CE-8135-00AA004BB851");
inline constexpr Guid kIID_IPersistStreamInit = MakeGuid("7FD52380-4E07-101B-AE2D-08002B2EC713");
inline constexpr Guid kIID_IPersistStorage = MakeGuid("0000010A-0000-0000-C000-000000000046");
inline constexpr Guid kIID_IObjectSafety = MakeGuid("CB5BDC81-93C1-11CF-8F20-00805F2CD064");
inline constexpr Guid kIID_IPropertyNotifySink = MakeGuid("9BFBBC02-EFF1-101A-84ED-00AA00341D07");

// IKeshSrvPushX and IDispatch included; IUnknown is answered by the same object as well.
std::span<const InterfaceId> ObjectInterfaces();

// QueryInterface would succeed: IUnknown or one of ObjectInterfaces().
bool ObjectAnswersTo(const Guid& iid);

// ISupportErrorInfo::InterfaceSupportsErrorInfo: kS_OK for the object's interfaces, else kS_FALSE.
HRESULT InterfaceSupportsErrorInfo(const Guid& iid);

}  // namespace automation
