#pragma once
// The members of IKeshSrvPushX in function-table order, as constants: the type library, the
// dispatcher, the IDL writer and the persistence code read them through KeshSrvPushXMembers(),
// and the hand-built function table of the Windows control takes its size and each entry's
// signature from them at compile time.
#include <cstddef>
#include <string_view>

#include "activex/type_library.h"

namespace automation {

namespace member_table {

using enum VarType;

constexpr ParameterDescription In(std::string_view name, VarType type) {
  return {name, ParameterDirection::In, type};
}
constexpr ParameterDescription Retval(std::string_view name, VarType type) {
  return {name, ParameterDirection::OutRetval, type};
}

// A Set method of a property: one [in] parameter named value.
constexpr MemberDescription SetMethod(std::string_view name, DISPID dispId, DISPID property,
                                      VarType type) {
  return {name, dispId, MemberKind::Method, MemberUse::Put, property, {In("value", type)}, 1};
}
// A Get method of a property: one [out, retval] parameter named value.
constexpr MemberDescription GetMethod(std::string_view name, DISPID dispId, DISPID property,
                                      VarType type) {
  return {name, dispId, MemberKind::Method, MemberUse::Get, property, {Retval("value", type)}, 1};
}
constexpr MemberDescription Get(std::string_view name, DISPID dispId, VarType type,
                                bool hidden = false) {
  return {name, dispId, MemberKind::PropertyGet, MemberUse::Get, dispId, {Retval("Value", type)}, 1,
          hidden};
}
constexpr MemberDescription Put(std::string_view name, DISPID dispId, VarType type,
                                bool hidden = false) {
  return {name, dispId, MemberKind::PropertyPut, MemberUse::Put, dispId, {In("Value", type)}, 1,
          hidden};
}
constexpr MemberDescription Call(std::string_view name, DISPID dispId) {
  return {name, dispId, MemberKind::Method, MemberUse::Call, dispId, {}, 0};
}
constexpr MemberDescription Call(std::string_view name, DISPID dispId, ParameterDescription p) {
  return {name, dispId, MemberKind::Method, MemberUse::Call, dispId, {p}, 1};
}
constexpr MemberDescription Call(std::string_view name, DISPID dispId, ParameterDescription p1,
                                 ParameterDescription p2, ParameterDescription p3) {
  return {name, dispId, MemberKind::Method, MemberUse::Call, dispId, {p1, p2, p3}, 3};
}
constexpr bool kHidden = true;

// Types of the property families.
constexpr VarType kText = BSTR;
constexpr VarType kCamera = UI2;
constexpr VarType kEnumeration = I4;
constexpr VarType kFlag = BOOL;

inline constexpr MemberDescription kMembers[] = {
    // Method pairs, Set before Get.
    SetMethod("SetURL", 1, 77, kText), GetMethod("GetURL", 2, 77, kText),
    SetMethod("SetWebPort", 3, 78, UI2), GetMethod("GetWebPort", 4, 78, UI2),
    SetMethod("SetFullCamNum", 5, 79, kCamera), GetMethod("GetFullCamNum", 6, 79, kCamera),
    SetMethod("SetResolution", 7, 80, kEnumeration), GetMethod("GetResolution", 8, 80, kEnumeration),
    GetMethod("GetConnectionStatus", 9, 81, kText),
    SetMethod("SetQuadMode", 10, 82, kFlag), GetMethod("GetQuadMode", 11, 82, kFlag),
    SetMethod("SetDisplayDetails", 12, 83, kFlag), GetMethod("GetDisplayDetails", 13, 83, kFlag),
    SetMethod("SetPlaybackMode", 14, 84, kFlag), GetMethod("GetPlaybackMode", 15, 84, kFlag),
    SetMethod("SetQuad1CamNum", 16, 85, kCamera), GetMethod("GetQuad1CamNum", 17, 85, kCamera),
    SetMethod("SetQuad2CamNum", 18, 86, kCamera), GetMethod("GetQuad2CamNum", 19, 86, kCamera),
    SetMethod("SetQuad3CamNum", 20, 87, kCamera), GetMethod("GetQuad3CamNum", 21, 87, kCamera),
    SetMethod("SetQuad4CamNum", 22, 88, kCamera), GetMethod("GetQuad4CamNum", 23, 88, kCamera),
    SetMethod("SetCameo1CamNum", 24, 95, kCamera), GetMethod("GetCameo1CamNum", 25, 95, kCamera),
    SetMethod("SetCameo2CamNum", 26, 96, kCamera), GetMethod("GetCameo2CamNum", 27, 96, kCamera),
    SetMethod("SetCameo3CamNum", 28, 97, kCamera), GetMethod("GetCameo3CamNum", 29, 97, kCamera),
    SetMethod("SetCameo4CamNum", 30, 98, kCamera), GetMethod("GetCameo4CamNum", 31, 98, kCamera),
    SetMethod("SetCameo5CamNum", 32, 99, kCamera), GetMethod("GetCameo5CamNum", 33, 99, kCamera),
    SetMethod("SetCameo6CamNum", 34, 100, kCamera), GetMethod("GetCameo6CamNum", 35, 100, kCamera),
    SetMethod("SetCameo7CamNum", 36, 101, kCamera), GetMethod("GetCameo7CamNum", 37, 101, kCamera),
    SetMethod("SetCameo8CamNum", 38, 102, kCamera), GetMethod("GetCameo8CamNum", 39, 102, kCamera),
    SetMethod("SetCameo9CamNum", 40, 103, kCamera), GetMethod("GetCameo9CamNum", 41, 103, kCamera),
    SetMethod("SetCameo10CamNum", 42, 104, kCamera), GetMethod("GetCameo10CamNum", 43, 104, kCamera),
    SetMethod("SetCameo11CamNum", 44, 105, kCamera), GetMethod("GetCameo11CamNum", 45, 105, kCamera),
    SetMethod("SetCameo12CamNum", 46, 106, kCamera), GetMethod("GetCameo12CamNum", 47, 106, kCamera),
    SetMethod("SetCameo13CamNum", 48, 107, kCamera), GetMethod("GetCameo13CamNum", 49, 107, kCamera),
    SetMethod("SetCameo14CamNum", 50, 108, kCamera), GetMethod("GetCameo14CamNum", 51, 108, kCamera),
    SetMethod("SetCameo15CamNum", 52, 109, kCamera), GetMethod("GetCameo15CamNum", 53, 109, kCamera),
    SetMethod("SetCameo16CamNum", 54, 110, kCamera), GetMethod("GetCameo16CamNum", 55, 110, kCamera),
    SetMethod("SetPlayCamNum", 56, 89, kCamera), GetMethod("GetPlayCamNum", 57, 89, kCamera),
    SetMethod("SetPlayControl", 60, 92, kEnumeration), GetMethod("GetPlayControl", 61, 92, kEnumeration),
    SetMethod("SetCGIType", 64, 90, kEnumeration), GetMethod("GetCGIType", 65, 90, kEnumeration),
    SetMethod("SetDisplayText", 66, 93, kText), GetMethod("GetDisplayText", 67, 93, kText),
    SetMethod("SetTextEnable", 68, 94, kFlag), GetMethod("GetTextEnable", 69, 94, kFlag),
    SetMethod("SetMultiMode", 70, 111, kEnumeration), GetMethod("GetMultiMode", 71, 111, kEnumeration),
    SetMethod("SetSelectedQuadrant", 72, 112, kCamera),
    GetMethod("GetSelectedQuadrant", 73, 112, kCamera),
    Call("Disconnect", 74, Retval("Value", kFlag)),
    Call("Connect", 75, Retval("Value", kFlag)),
    Call("Goto", 76, In("Time", kText), In("Date", kText), In("Mode", kFlag)),
    // Properties, get before put.
    Get("URL", 77, kText), Put("URL", 77, kText),
    Get("WebPort", 78, UI2), Put("WebPort", 78, UI2),
    Get("FullCamNum", 79, kCamera), Put("FullCamNum", 79, kCamera),
    Get("Resolution", 80, kEnumeration), Put("Resolution", 80, kEnumeration),
    Get("ConnectionStatus", 81, kText),
    Get("QuadMode", 82, kFlag), Put("QuadMode", 82, kFlag),
    Get("DisplayDetails", 83, kFlag), Put("DisplayDetails", 83, kFlag),
    Get("PlaybackMode", 84, kFlag), Put("PlaybackMode", 84, kFlag),
    Get("Quad1CamNum", 85, kCamera), Put("Quad1CamNum", 85, kCamera),
    Get("Quad2CamNum", 86, kCamera), Put("Quad2CamNum", 86, kCamera),
    Get("Quad3CamNum", 87, kCamera), Put("Quad3CamNum", 87, kCamera),
    Get("Quad4CamNum", 88, kCamera), Put("Quad4CamNum", 88, kCamera),
    Get("PlayCamNum", 89, kCamera), Put("PlayCamNum", 89, kCamera),
    Get("CGIType", 90, kEnumeration), Put("CGIType", 90, kEnumeration),
    Get("PlayControl", 92, kEnumeration), Put("PlayControl", 92, kEnumeration),
    Get("DisplayText", 93, kText), Put("DisplayText", 93, kText),
    Get("TextEnable", 94, kFlag), Put("TextEnable", 94, kFlag),
    Get("Cameo1CamNum", 95, kCamera), Put("Cameo1CamNum", 95, kCamera),
    Get("Cameo2CamNum", 96, kCamera), Put("Cameo2CamNum", 96, kCamera),
    Get("Cameo3CamNum", 97, kCamera), Put("Cameo3CamNum", 97, kCamera),
    Get("Cameo4CamNum", 98, kCamera), Put("Cameo4CamNum", 98, kCamera),
    Get("Cameo5CamNum", 99, kCamera), Put("Cameo5CamNum", 99, kCamera),
    Get("Cameo6CamNum", 100, kCamera), Put("Cameo6CamNum", 100, kCamera),
    Get("Cameo7CamNum", 101, kCamera), Put("Cameo7CamNum", 101, kCamera),
    Get("Cameo8CamNum", 102, kCamera), Put("Cameo8CamNum", 102, kCamera),
    Get("Cameo9CamNum", 103, kCamera), Put("Cameo9CamNum", 103, kCamera),
    Get("Cameo10CamNum", 104, kCamera), Put("Cameo10CamNum", 104, kCamera),
    Get("Cameo11CamNum", 105, kCamera), Put("Cameo11CamNum", 105, kCamera),
    Get("Cameo12CamNum", 106, kCamera), Put("Cameo12CamNum", 106, kCamera),
    Get("Cameo13CamNum", 107, kCamera), Put("Cameo13CamNum", 107, kCamera),
    Get("Cameo14CamNum", 108, kCamera), Put("Cameo14CamNum", 108, kCamera),
    Get("Cameo15CamNum", 109, kCamera), Put("Cameo15CamNum", 109, kCamera),
    Get("Cameo16CamNum", 110, kCamera), Put("Cameo16CamNum", 110, kCamera),
    Get("MultiScreenMode", 111, kEnumeration), Put("MultiScreenMode", 111, kEnumeration),
    Get("SelectedQuadrant", 112, kCamera), Put("SelectedQuadrant", 112, kCamera),
    // The class library's control surface.
    Get("DoubleBuffered", 113, kFlag, kHidden), Put("DoubleBuffered", 113, kFlag, kHidden),
    Get("AlignDisabled", 114, kFlag, kHidden),
    {"VisibleDockClientCount", 115, MemberKind::PropertyGet, MemberUse::Get, 115,
     {ParameterDescription{"Value", ParameterDirection::InPointer, I4}}, 1, kHidden},
    Call("DrawTextBiDiModeFlagsReadingOnly", 117, Retval("Value", I4)),
    Get("Enabled", kDISPID_ENABLED, kFlag, kHidden), Put("Enabled", kDISPID_ENABLED, kFlag, kHidden),
    Call("InitiateAction", 118),
    Call("IsRightToLeft", 119, Retval("Value", kFlag)),
    Call("UseRightToLeftReading", 122, Retval("Value", kFlag)),
    Call("UseRightToLeftScrollBar", 123, Retval("Value", kFlag)),
    Get("Visible", 124, kFlag, kHidden), Put("Visible", 124, kFlag, kHidden),
    Call("SetSubComponent", 126, In("IsSubComponent", kFlag)),
    // Later additions: their method pairs run Get before Set.
    Get("CurrentScreenMode", 120, kEnumeration), Put("CurrentScreenMode", 120, kEnumeration),
    GetMethod("GetCurrentScreenMode", 121, 120, kEnumeration),
    SetMethod("SetCurrentScreenMode", 125, 120, kEnumeration),
    Get("MaxCam", 58, kCamera), Put("MaxCam", 58, kCamera),
    GetMethod("GetMaxCam", 59, 58, kCamera),
    SetMethod("SetMaxCam", 62, 58, kCamera),
};

}  // namespace member_table

inline constexpr const auto& kKeshSrvPushXMembers = member_table::kMembers;
// Early-bound callers were compiled against this many members after IDispatch's.
inline constexpr std::size_t kKeshSrvPushXMemberCount = std::size(kKeshSrvPushXMembers);
static_assert(kKeshSrvPushXMemberCount == 163);

}  // namespace automation
