// IKeshSrvPushX's function table. Early-bound callers call its entries directly, and the type
// library's dispatcher calls them through ITypeInfo::Invoke; each member's entry takes the
// member's own parameters, typed as the IDL declares them, and hands them to the object, which
// decodes them from the member table. The table's size and every entry's signature come from
// the member table at compile time: a member of a type no entry handles does not build.
#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "activex/com/control_object_win32.h"
#include "activex/type_library_members.h"

namespace pushcam_com {

namespace {

using automation::ParameterDirection;
using automation::VarType;

constexpr auto& kMembers = automation::kKeshSrvPushXMembers;
constexpr std::size_t kMemberCount = automation::kKeshSrvPushXMemberCount;
// IUnknown's three entries and IDispatch's four come first.
constexpr std::size_t kFirstMember = 7;
// The most parameters a member has; ControlObject::CallMember reads this many raw values.
constexpr std::size_t kMostParameters = 3;

// The C++ type of a parameter in the function table: what an early-bound caller compiled from
// the IDL passes. Only these are handled, here and by ControlObject::CallMember.
template <VarType Type>
struct ValueOf;
template <>
struct ValueOf<VarType::BSTR> {
  using Type = BSTR;
};
template <>
struct ValueOf<VarType::UI2> {
  using Type = USHORT;
};
template <>
struct ValueOf<VarType::I4> {
  using Type = LONG;
};
template <>
struct ValueOf<VarType::BOOL> {
  using Type = VARIANT_BOOL;
};

template <VarType Type, ParameterDirection Direction>
using ParameterType = std::conditional_t<Direction == ParameterDirection::In, typename ValueOf<Type>::Type,
                                         typename ValueOf<Type>::Type*>;

constexpr bool EntryHandles(const automation::MemberDescription& member) {
  if (member.ParameterCount > kMostParameters) return false;
  for (const automation::ParameterDescription& parameter : member.Parameters()) {
    const VarType type = parameter.Type;
    if (type != VarType::BSTR && type != VarType::UI2 && type != VarType::I4 && type != VarType::BOOL) return false;
    // A pointer parameter is only ever written as the member's one result.
    if (parameter.Direction != ParameterDirection::In && member.ParameterCount != 1) return false;
  }
  return true;
}
static_assert(std::ranges::all_of(kMembers, EntryHandles),
              "a member whose parameters no function-table entry handles: add its type to ValueOf and to "
              "ControlObject::CallMember");

// Every value takes one pointer-sized slot of CallMember's array: BSTRs and pointers as their
// address, integers of 32 bits or less widened with their sign (CallMember narrows them again).
template <class Value>
std::uintptr_t RawSlot(Value value) {
  if constexpr (std::is_pointer_v<Value>)
    return reinterpret_cast<std::uintptr_t>(value);
  else
    return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(value));
}
static_assert(sizeof(BSTR) == sizeof(std::uintptr_t) && sizeof(LONG) <= sizeof(std::uintptr_t));

ControlObject& OwnerOf(void* self) { return *static_cast<DualInterface*>(self)->Owner; }

template <std::size_t Index, std::size_t Slot>
using ParameterOf = ParameterType<kMembers[Index].ParameterSlots[Slot].Type,
                                  kMembers[Index].ParameterSlots[Slot].Direction>;

template <std::size_t Index, class Slots = std::make_index_sequence<kMembers[Index].ParameterCount>>
struct Entry;
template <std::size_t Index, std::size_t... Slot>
struct Entry<Index, std::index_sequence<Slot...>> {
  static HRESULT STDMETHODCALLTYPE Call(void* self, ParameterOf<Index, Slot>... parameters) {
    const std::uintptr_t raw[kMostParameters + 1] = {RawSlot(parameters)..., 0};
    return OwnerOf(self).CallMember(Index, raw);
  }
};

HRESULT STDMETHODCALLTYPE QueryInterface(void* self, REFIID iid, void** out) {
  return OwnerOf(self).Controlling()->QueryInterface(iid, out);
}
ULONG STDMETHODCALLTYPE AddRef(void* self) { return OwnerOf(self).Controlling()->AddRef(); }
ULONG STDMETHODCALLTYPE Release(void* self) { return OwnerOf(self).Controlling()->Release(); }

HRESULT STDMETHODCALLTYPE GetTypeInfoCount(void*, UINT* count) {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}
HRESULT STDMETHODCALLTYPE GetTypeInfo(void* self, UINT index, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  return OwnerOf(self).DispatchTypeInfo(info);
}
HRESULT STDMETHODCALLTYPE GetIDsOfNames(void* self, REFIID riid, LPOLESTR* names, UINT count, LCID,
                                        DISPID* dispIds) {
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  return OwnerOf(self).GetIDsOfNames(names, count, dispIds);
}
HRESULT STDMETHODCALLTYPE Invoke(void* self, DISPID dispId, REFIID riid, LCID locale, WORD flags,
                                 DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
  return OwnerOf(self).Invoke(dispId, riid, locale, flags, parameters, result, exception, argumentError);
}

using Vtable = std::array<const void*, kFirstMember + kMemberCount>;

template <class Function>
const void* EntryAddress(Function* function) {
  return reinterpret_cast<const void*>(function);
}

template <std::size_t... Index>
Vtable MakeVtable(std::index_sequence<Index...>) {
  return {EntryAddress(&QueryInterface),   EntryAddress(&AddRef),        EntryAddress(&Release),
          EntryAddress(&GetTypeInfoCount), EntryAddress(&GetTypeInfo),   EntryAddress(&GetIDsOfNames),
          EntryAddress(&Invoke),           EntryAddress(&Entry<Index>::Call)...};
}

}  // namespace

const void* const* DualInterfaceVtable() {
  static const Vtable vtable = MakeVtable(std::make_index_sequence<kMemberCount>());
  return vtable.data();
}

}  // namespace pushcam_com
