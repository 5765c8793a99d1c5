#pragma once
// The type library KeshSrvPushXControl1 as data: the dual interface IKeshSrvPushX with its
// members in function-table order, the empty event interface, the coclass, the library's
// version and flags, and the GUIDs. The dispatcher, the IDL writer and the persistence code
// all read this one description.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "activex/guid.h"
#include "activex/hresult.h"

namespace automation {

// Automation types (VARTYPE numbers).
enum class VarType : std::uint16_t {
  Empty = 0,
  I2 = 2,
  I4 = 3,
  R8 = 5,
  BSTR = 8,
  BOOL = 11,
  I1 = 16,
  UI1 = 17,
  UI2 = 18,
  UI4 = 19,
};

enum class MemberKind : std::uint8_t { Method, PropertyGet, PropertyPut };

enum class ParameterDirection : std::uint8_t {
  In,
  InPointer,  // declared [in] on a pointer: the one parameter of VisibleDockClientCount
  OutRetval,
};

struct ParameterDescription {
  std::string_view Name;
  ParameterDirection Direction = ParameterDirection::In;
  VarType Type = VarType::Empty;
};

// What a member does with the control behind it.
enum class MemberUse : std::uint8_t {
  Get,   // reads the property BoundTo names
  Put,   // writes it
  Call,  // runs the method BoundTo names (its own DISPID)
};

struct MemberDescription {
  std::string_view Name;
  DISPID DispId = 0;
  MemberKind Kind = MemberKind::Method;
  MemberUse Use = MemberUse::Call;
  // The property a Get or Put method belongs to (SetURL and URL both reach 77), else DispId.
  DISPID BoundTo = 0;
  std::array<ParameterDescription, 3> ParameterSlots{};
  std::uint8_t ParameterCount = 0;
  bool Hidden = false;

  constexpr std::span<const ParameterDescription> Parameters() const {
    return {ParameterSlots.data(), ParameterCount};
  }
  // Only the put half of a property tells the property-notification sinks.
  constexpr bool NotifiesChange() const { return Kind == MemberKind::PropertyPut; }
};

// LIBFLAGS, TYPEFLAGS and IMPLTYPEFLAGS bits the library uses.
inline constexpr std::uint16_t kLIBFLAG_FCONTROL = 0x2;
inline constexpr std::uint16_t kTYPEFLAG_FCANCREATE = 0x2;
inline constexpr std::uint16_t kTYPEFLAG_FCONTROL = 0x20;
inline constexpr std::uint16_t kTYPEFLAG_FDUAL = 0x40;
inline constexpr std::uint16_t kTYPEFLAG_FOLEAUTOMATION = 0x100;
inline constexpr std::uint16_t kTYPEFLAG_FDISPATCHABLE = 0x1000;

struct LibraryDescription {
  std::string_view Name;
  Guid LibId;
  std::uint16_t MajorVersion = 0;
  std::uint16_t MinorVersion = 0;
  std::uint32_t Locale = 0;  // 0: locale-neutral
  std::uint16_t Flags = 0;
  std::string_view HelpString;
};

struct InterfaceDescription {
  std::string_view Name;
  Guid Iid;
  std::string_view HelpString;
  std::uint16_t Flags = 0;
  bool DispatchOnly = false;  // a dispinterface rather than a dual interface
  std::span<const MemberDescription> Members;
};

struct CoclassDescription {
  std::string_view Name;
  Guid Clsid;
  std::string_view HelpString;
  std::uint16_t Flags = 0;
  std::string_view ProgId;  // what hosts create it by, and the source of its error information
};

const LibraryDescription& KeshSrvPushXLibrary();
const InterfaceDescription& IKeshSrvPushX();
const InterfaceDescription& IKeshSrvPushXEvents();
const CoclassDescription& KeshSrvPushXCoclass();

// The members of IKeshSrvPushX in function-table order (after IUnknown's and IDispatch's).
std::span<const MemberDescription> KeshSrvPushXMembers();

// The members carrying a DISPID, in function-table order (one for a method, get and put for
// a property); empty for an unassigned DISPID.
std::span<const MemberDescription> MembersWithDispId(DISPID dispId);

// The DISPID of a member name, compared without regard to case as automation does.
std::optional<DISPID> DispIdOfName(std::string_view name);

}  // namespace automation
