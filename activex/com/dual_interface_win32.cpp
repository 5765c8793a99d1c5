// IKeshSrvPushX's vtable. The type library's dispatcher calls these entries; each one hands
// its raw arguments to the object, which decodes them from the member table. Every argument
// of the interface takes one pointer-sized slot (BSTRs, pointers, and integers of 32 bits or
// less), so one thunk per function-table index and argument count covers all members.
#include <array>
#include <cstdint>
#include <utility>

#include "activex/com/control_object_win32.h"
#include "activex/type_library.h"

namespace pushcam_com {

namespace {

using Raw = std::uintptr_t;
constexpr std::size_t kMemberCount = 163;
constexpr std::size_t kMaxArguments = 3;

template <std::size_t>
using RawSlot = Raw;

ControlObject& OwnerOf(void* self) { return *static_cast<DualInterface*>(self)->Owner; }

template <std::size_t Index, class Slots>
struct Thunk;
template <std::size_t Index, std::size_t... Slot>
struct Thunk<Index, std::index_sequence<Slot...>> {
  static HRESULT STDMETHODCALLTYPE Call(void* self, RawSlot<Slot>... raw) {
    const Raw values[kMaxArguments + 1] = {raw..., 0};
    return OwnerOf(self).CallMember(Index, values);
  }
};

template <std::size_t Arguments, std::size_t... Index>
constexpr std::array<const void*, kMemberCount> ThunksWith(std::index_sequence<Index...>) {
  return {reinterpret_cast<const void*>(&Thunk<Index, std::make_index_sequence<Arguments>>::Call)...};
}

const std::array<std::array<const void*, kMemberCount>, kMaxArguments + 1> kThunks = {
    ThunksWith<0>(std::make_index_sequence<kMemberCount>()), ThunksWith<1>(std::make_index_sequence<kMemberCount>()),
    ThunksWith<2>(std::make_index_sequence<kMemberCount>()), ThunksWith<3>(std::make_index_sequence<kMemberCount>())};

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

std::array<const void*, 7 + kMemberCount> BuildVtable() {
  std::array<const void*, 7 + kMemberCount> table{
      reinterpret_cast<const void*>(&QueryInterface), reinterpret_cast<const void*>(&AddRef),
      reinterpret_cast<const void*>(&Release),        reinterpret_cast<const void*>(&GetTypeInfoCount),
      reinterpret_cast<const void*>(&GetTypeInfo),    reinterpret_cast<const void*>(&GetIDsOfNames),
      reinterpret_cast<const void*>(&Invoke)};
  const auto members = automation::KeshSrvPushXMembers();
  for (std::size_t index = 0; index < kMemberCount && index < members.size(); ++index)
    table[7 + index] = kThunks[members[index].Parameters().size()][index];
  return table;
}

}  // namespace

const void* const* DualInterfaceVtable() {
  static const std::array<const void*, 7 + kMemberCount> vtable = BuildVtable();
  return vtable.data();
}

}  // namespace pushcam_com
