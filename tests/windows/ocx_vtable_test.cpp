// IKeshSrvPushX's function table called directly, as an early-bound host calls it, without
// oleaut32's ITypeInfo::Invoke in between: every one of its entries, with the parameters the IDL
// declares for the member, against the same call made late-bound on a second object; and the
// interface as widl's header of the same IDL declares it, called by name.
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "KeshSrvPushXControl1.h"  // written by widl from activex/KeshSrvPushXControl1.idl
#include "activex/type_library.h"
#include "tests/windows/ocx_module.h"

namespace {

using automation::MemberDescription;
using automation::MemberKind;
using automation::MemberUse;
using automation::ParameterDirection;
using automation::VarType;
using ocx_test::GuidOf;
using ocx_test::TheModule;
using ocx_test::ValueText;

constexpr std::size_t kFirstMember = 7;  // after IUnknown's three entries and IDispatch's four
constexpr LONG kUnwritten = LONG(0xdeadbeef);
constexpr DISPID kSelectedQuadrant = 112;  // whose setter keeps nothing

// What a member's entry answered: its result and what it wrote, as text.
struct Answer {
  HRESULT Result = E_UNEXPECTED;
  std::wstring Written;
  bool operator==(const Answer&) const = default;
};

std::wstring Text(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : L"<null>"; }

// The argument each member is given, the same on both objects: an address on loopback for the
// texts (the URL must not send anyone to a name server), a camera number 1 to 16, small
// enumeration values, true.
struct Arguments {
  explicit Arguments(std::size_t index)
      : text(SysAllocString((L"127.0.0." + std::to_wstring(1 + index % 200)).c_str())),
        number(USHORT(1 + index % 16)),
        enumeration(LONG(index % 2)) {}
  ~Arguments() { SysFreeString(text); }
  BSTR text;
  USHORT number;
  LONG enumeration;
  VARIANT_BOOL flag = VARIANT_TRUE;
};

template <class... Parameters>
HRESULT CallEntry(IUnknown* object, std::size_t index, Parameters... parameters) {
  using Function = HRESULT(STDMETHODCALLTYPE*)(void*, Parameters...);
  void* const* vtable = *reinterpret_cast<void* const* const*>(object);
  return reinterpret_cast<Function>(vtable[kFirstMember + index])(object, parameters...);
}

// Calls entry index as the IDL declares its member; results start as 0xdeadbeef, so that a
// result left unwritten shows.
Answer CallDirectly(IUnknown* object, std::size_t index, const MemberDescription& member) {
  const Arguments arguments(index);
  Answer answer;
  const auto parameters = member.Parameters();
  if (parameters.empty()) {
    answer.Result = CallEntry(object, index);
  } else if (parameters.size() == 3) {
    answer.Result = CallEntry(object, index, arguments.text, arguments.text, arguments.flag);
  } else if (parameters[0].Direction == ParameterDirection::In) {
    switch (parameters[0].Type) {
      case VarType::BSTR: answer.Result = CallEntry(object, index, arguments.text); break;
      case VarType::UI2: answer.Result = CallEntry(object, index, arguments.number); break;
      case VarType::I4: answer.Result = CallEntry(object, index, arguments.enumeration); break;
      case VarType::BOOL: answer.Result = CallEntry(object, index, arguments.flag); break;
      default: ADD_FAILURE() << "a parameter type the test does not know";
    }
  } else {
    switch (parameters[0].Type) {
      case VarType::BSTR: {
        BSTR text = reinterpret_cast<BSTR>(std::uintptr_t(kUnwritten));
        answer.Result = CallEntry(object, index, &text);
        answer.Written = text == reinterpret_cast<BSTR>(std::uintptr_t(kUnwritten)) ? L"<unwritten>" : Text(text);
        if (answer.Written != L"<unwritten>") SysFreeString(text);
        break;
      }
      case VarType::UI2: {
        USHORT number = USHORT(kUnwritten);
        answer.Result = CallEntry(object, index, &number);
        answer.Written = number == USHORT(kUnwritten) ? L"<unwritten>" : std::to_wstring(number);
        break;
      }
      case VarType::I4: {
        LONG number = kUnwritten;
        answer.Result = CallEntry(object, index, &number);
        answer.Written = number == kUnwritten ? L"<unwritten>" : std::to_wstring(number);
        break;
      }
      case VarType::BOOL: {
        VARIANT_BOOL flag = VARIANT_BOOL(kUnwritten);
        answer.Result = CallEntry(object, index, &flag);
        answer.Written = flag == VARIANT_BOOL(kUnwritten) ? L"<unwritten>" : std::to_wstring(flag);
        break;
      }
      default: ADD_FAILURE() << "a parameter type the test does not know";
    }
  }
  return answer;
}

VARIANT VariantOf(const Arguments& arguments, VarType type) {
  VARIANT value;
  VariantInit(&value);
  switch (type) {
    case VarType::BSTR: V_VT(&value) = VT_BSTR, V_BSTR(&value) = arguments.text; break;
    case VarType::UI2: V_VT(&value) = VT_UI2, V_UI2(&value) = arguments.number; break;
    case VarType::I4: V_VT(&value) = VT_I4, V_I4(&value) = arguments.enumeration; break;
    default: V_VT(&value) = VT_BOOL, V_BOOL(&value) = arguments.flag; break;
  }
  return value;
}

std::wstring WrittenText(const VARIANT& value, VarType type) {
  switch (type) {
    case VarType::BSTR: return Text(V_BSTR(&value));
    case VarType::UI2: return std::to_wstring(V_UI2(&value));
    case VarType::I4: return std::to_wstring(V_I4(&value));
    default: return std::to_wstring(V_BOOL(&value));
  }
}

// The same member called late-bound, through the type library's dispatcher.
Answer CallLateBound(IDispatch* object, std::size_t index, const MemberDescription& member) {
  const Arguments arguments(index);
  Answer answer;
  const auto parameters = member.Parameters();
  std::vector<VARIANT> in;  // in reverse order, as DISPPARAMS holds them
  VARIANT result;
  VariantInit(&result);
  LONG byReference = kUnwritten;
  const bool returns = parameters.size() == 1 && parameters[0].Direction == ParameterDirection::OutRetval;
  for (auto parameter = parameters.rbegin(); parameter != parameters.rend(); ++parameter) {
    if (parameter->Direction == ParameterDirection::In) in.push_back(VariantOf(arguments, parameter->Type));
    if (parameter->Direction == ParameterDirection::InPointer) {
      VARIANT pointer;
      V_VT(&pointer) = VT_I4 | VT_BYREF;
      V_I4REF(&pointer) = &byReference;
      in.push_back(pointer);
    }
  }
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS dispatch{in.data(), nullptr, UINT(in.size()), 0};
  WORD flags = DISPATCH_METHOD;
  if (member.Kind == MemberKind::PropertyGet) flags = DISPATCH_PROPERTYGET;
  if (member.Kind == MemberKind::PropertyPut) flags = DISPATCH_PROPERTYPUT, dispatch.rgdispidNamedArgs = &named,
                                              dispatch.cNamedArgs = 1;
  answer.Result = object->Invoke(member.DispId, IID_NULL, 0, flags, &dispatch, returns ? &result : nullptr, nullptr,
                                 nullptr);
  if (returns) answer.Written = WrittenText(result, parameters[0].Type);
  if (parameters.size() == 1 && parameters[0].Direction == ParameterDirection::InPointer)
    answer.Written = byReference == kUnwritten ? L"<unwritten>" : std::to_wstring(byReference);
  VariantClear(&result);
  return answer;
}

class OcxVtable : public testing::Test {
 protected:
  static void SetUpTestSuite() { OleInitialize(nullptr); }
  void SetUp() override {
    ASSERT_TRUE(TheModule().Loaded());
    direct = TheModule().Create<IUnknown>(IID_IUnknown);
    lateBound = TheModule().Create<IDispatch>(IID_IDispatch);
    ASSERT_TRUE(direct && lateBound);
    ASSERT_EQ(direct->QueryInterface(GuidOf(automation::IKeshSrvPushX().Iid), reinterpret_cast<void**>(&dual)), S_OK);
    ASSERT_EQ(dual->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dualDispatch)), S_OK);
  }
  void TearDown() override {
    for (IUnknown* object : {static_cast<IUnknown*>(dualDispatch), static_cast<IUnknown*>(dual), direct,
                             static_cast<IUnknown*>(lateBound)})
      if (object) object->Release();
  }
  IUnknown* direct = nullptr;
  IKeshSrvPushX* dual = nullptr;
  IDispatch* dualDispatch = nullptr;  // the same object, to read it late-bound
  IDispatch* lateBound = nullptr;
};

// Both objects get every member in function-table order with the same arguments: each entry
// answers and writes as the late-bound call of its member does, and leaves its property as that
// call leaves it. The members in between (Connect to a loopback address on a port below 17, which
// nobody serves, Goto, Disconnect) keep both objects alike: nothing runs their messages meanwhile.
TEST_F(OcxVtable, EveryEntryCalledDirectlyDoesWhatItsMemberDoesLateBound) {
  const std::span<const MemberDescription> members = automation::KeshSrvPushXMembers();
  ASSERT_EQ(members.size(), 163u);
  for (std::size_t index = 0; index < members.size(); ++index) {
    const MemberDescription& member = members[index];
    SCOPED_TRACE(std::string(member.Name) + " (entry " + std::to_string(kFirstMember + index) + ")");
    const Answer directly = CallDirectly(dual, index, member);
    const Answer lateBoundAnswer = CallLateBound(lateBound, index, member);
    EXPECT_EQ(directly.Result, S_OK);
    EXPECT_EQ(directly, lateBoundAnswer);
    if (!member.Parameters().empty() && member.Parameters()[0].Direction != ParameterDirection::In) {
      EXPECT_NE(directly.Written, L"<unwritten>") << "the result is written";
    }
    if (member.Use != MemberUse::Put) continue;
    const std::wstring value = ValueText(dualDispatch, member.BoundTo);
    EXPECT_EQ(value, ValueText(lateBound, member.BoundTo));
    // Texts and numbers differ from member to member: the value put shows where it belongs.
    const VarType type = member.Parameters()[0].Type;
    const Arguments given(index);
    if (type == VarType::BSTR) {
      EXPECT_EQ(value, Text(given.text));
    }
    if (type == VarType::UI2 && member.BoundTo != kSelectedQuadrant) {
      EXPECT_EQ(value, std::to_wstring(given.number));
    }
  }
}

// widl's C++ declaration of the same IDL, as an early-bound host compiles it: entries at the
// start, in the middle and at the end of the table reach their members.
TEST_F(OcxVtable, WidlsDeclarationOfTheInterfaceReachesItsMembers) {
  BSTR url = SysAllocString(L"127.0.0.9");
  EXPECT_EQ(dual->SetURL(url), S_OK);
  SysFreeString(url);
  BSTR read = nullptr;
  EXPECT_EQ(dual->get_URL(&read), S_OK);
  EXPECT_EQ(Text(read), L"127.0.0.9");
  SysFreeString(read);
  EXPECT_EQ(dual->put_WebPort(8081), S_OK);
  USHORT port = 0;
  EXPECT_EQ(dual->GetWebPort(&port), S_OK);
  EXPECT_EQ(port, 8081);
  EXPECT_EQ(dual->put_Enabled(VARIANT_FALSE), S_OK);
  VARIANT_BOOL enabled = VARIANT_TRUE;
  EXPECT_EQ(dual->get_Enabled(&enabled), S_OK);
  EXPECT_EQ(enabled, VARIANT_FALSE);
  LONG docked = kUnwritten;
  EXPECT_EQ(dual->get_VisibleDockClientCount(&docked), S_OK);
  EXPECT_EQ(docked, 0);
  EXPECT_EQ(dual->SetMaxCam(9), S_OK);
  USHORT maxCam = 0;
  EXPECT_EQ(dual->get_MaxCam(&maxCam), S_OK);
  EXPECT_EQ(maxCam, 9);
  EXPECT_EQ(dual->GetMaxCam(&maxCam), S_OK);
  EXPECT_EQ(maxCam, 9);
  EXPECT_EQ(ValueText(dualDispatch, 58), L"9") << "the last entry and the late-bound property agree";
}

}  // namespace
