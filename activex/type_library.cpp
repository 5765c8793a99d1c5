// The one description of IKeshSrvPushX. Its member order is the function-table order that
// early-bound callers compiled against; the DISPIDs bind late-bound ones. Neither may change.
#include "activex/type_library.h"

#include <algorithm>

#include "activex/type_library_members.h"
#include "activex/wide_text.h"

namespace automation {

namespace {

constexpr Guid kLibId = MakeGuid("BAB79F0C-F072-4E65-B585-18241CF4F795");
constexpr Guid kInterfaceIid = MakeGuid("5BF5AE2B-15C3-47EB-BA11-F99BCE24CA58");
constexpr Guid kEventsIid = MakeGuid("2EF6DCE0-03B2-4D1F-BFEE-F60C0B565344");
constexpr Guid kClsid = MakeGuid("F806E7BB-289B-4C3A-90B4-8C377267B4DB");

constexpr LibraryDescription kLibrary{
    "KeshSrvPushXControl1", kLibId, 1, 0, 0, kLIBFLAG_FCONTROL, "KeshSrvPushXControl1 Library"};

constexpr InterfaceDescription kInterface{
    "IKeshSrvPushX", kInterfaceIid, "Dispatch interface for KeshSrvPushX Control",
    kTYPEFLAG_FDUAL | kTYPEFLAG_FOLEAUTOMATION | kTYPEFLAG_FDISPATCHABLE, false, kKeshSrvPushXMembers};

constexpr InterfaceDescription kEvents{"IKeshSrvPushXEvents", kEventsIid,
                                       "Events interface for KeshSrvPushX Control",
                                       kTYPEFLAG_FDISPATCHABLE, true, {}};

constexpr CoclassDescription kCoclass{"KeshSrvPushX", kClsid, "KeshSrvPushX Control",
                                      kTYPEFLAG_FCANCREATE | kTYPEFLAG_FCONTROL,
                                      "KeshSrvPushXControl1.KeshSrvPushX"};
}  // namespace

const LibraryDescription& KeshSrvPushXLibrary() { return kLibrary; }
const InterfaceDescription& IKeshSrvPushX() { return kInterface; }
const InterfaceDescription& IKeshSrvPushXEvents() { return kEvents; }
const CoclassDescription& KeshSrvPushXCoclass() { return kCoclass; }

std::span<const MemberDescription> KeshSrvPushXMembers() { return kKeshSrvPushXMembers; }

std::span<const MemberDescription> MembersWithDispId(DISPID dispId) {
  const std::span<const MemberDescription> all = kKeshSrvPushXMembers;
  const auto first = std::ranges::find(all, dispId, &MemberDescription::DispId);
  auto last = first;
  while (last != all.end() && last->DispId == dispId) ++last;
  return {first, last};
}

std::optional<DISPID> DispIdOfName(std::string_view name) {
  for (const MemberDescription& member : kKeshSrvPushXMembers) {
    if (EqualIgnoringCase(member.Name, name)) return member.DispId;
  }
  return std::nullopt;
}

}  // namespace automation
