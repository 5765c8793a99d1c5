/*
 * Holds the table of interfaces the COM object supports and answers questions about it.
 * ObjectAnswersTo and InterfaceSupportsErrorInfo search the same table, so a row added there
 * changes both answers at once. They differ only for IUnknown, which is not in the table.
 */
#include "activex/object_interfaces.h"

#include <algorithm>

#include "activex/hresult.h"
#include "activex/type_library.h"

namespace automation {

namespace {

// ObjectInterfaces hands the rows out in this order, so moving one changes the order its callers
// see; the two lookups below do not depend on it.
const InterfaceId kInterfaces[] = {
    {"IViewObjectEx", MakeGuid("3AF24292-0C96-11CE-A0CF-00AA00600AB8")},
    {"IViewObject2", MakeGuid("00000127-0000-0000-C000-000000000046")},
    {"IViewObject", MakeGuid("0000010D-0000-0000-C000-000000000046")},
    {"IOleInPlaceObject", MakeGuid("00000113-0000-0000-C000-000000000046")},
    {"IOleWindow", MakeGuid("00000114-0000-0000-C000-000000000046")},
    {"IOleInPlaceActiveObject", MakeGuid("00000117-0000-0000-C000-000000000046")},
    {"IOleControl", MakeGuid("B196B288-BAB4-101A-B69C-00AA00341D07")},
    {"IOleObject", MakeGuid("00000112-0000-0000-C000-000000000046")},
    {"IQuickActivate", MakeGuid("CF51ED10-62FE-11CF-BF86-00A0C9034836")},
    {"IPersistStorage", kIID_IPersistStorage},
    {"IPersistStreamInit", kIID_IPersistStreamInit},
    {"ISpecifyPropertyPages", MakeGuid("B196B28B-BAB4-101A-B69C-00AA00341D07")},
    {"IDataObject", MakeGuid("0000010E-0000-0000-C000-000000000046")},
    {"ISimpleFrameSite", MakeGuid("742B0E01-14E6-101B-914E-00AA00300CAB")},
    {"IProvideClassInfo", MakeGuid("B196B283-BAB4-101A-B69C-00AA00341D07")},
    {"IProvideClassInfo2", MakeGuid("A6BC3AC0-DBAA-11CE-9DE3-00AA004BB851")},
    {"IConnectionPointContainer", MakeGuid("B196B284-BAB4-101A-B69C-00AA00341D07")},
    {"ISupportErrorInfo", MakeGuid("DF0B3D60-548F-101B-8E65-08002B2BD119")},
    {"IKeshSrvPushX", IKeshSrvPushX().Iid},
    {"IDispatch", kIID_IDispatch},
    {"IPersistPropertyBag", kIID_IPersistPropertyBag},
    {"IObjectSafety", kIID_IObjectSafety},
};

}  // namespace

// A view of the static table: nothing is copied and the caller owns nothing.
std::span<const InterfaceId> ObjectInterfaces() { return kInterfaces; }

bool ObjectAnswersTo(const Guid& iid) {
  // IUnknown is tested by itself because it has no row.
  return iid == kIID_IUnknown || std::ranges::find(kInterfaces, iid, &InterfaceId::Iid) != std::end(kInterfaces);
}

HRESULT InterfaceSupportsErrorInfo(const Guid& iid) {
  // IUnknown gets kS_FALSE here although ObjectAnswersTo accepts it. S_FALSE counts as a success
  // code in COM, so callers must compare with kS_OK instead of testing for failure.
  return std::ranges::find(kInterfaces, iid, &InterfaceId::Iid) != std::end(kInterfaces) ? kS_OK : kS_FALSE;
}

}  // namespace automation
