#include "activex/com/com_values_win32.h"

#include <cstring>

#include "activex/error_info.h"

namespace pushcam_com {

using automation::AutomationValue;
using automation::VarType;

GUID ToGuid(const automation::Guid& guid) {
  GUID result;
  result.Data1 = guid.Data1;
  result.Data2 = guid.Data2;
  result.Data3 = guid.Data3;
  std::memcpy(result.Data4, guid.Data4.data(), 8);
  return result;
}

automation::Guid FromGuid(REFGUID guid) {
  automation::Guid result;
  result.Data1 = guid.Data1;
  result.Data2 = guid.Data2;
  result.Data3 = guid.Data3;
  std::memcpy(result.Data4.data(), guid.Data4, 8);
  return result;
}

std::u16string FromBstr(BSTR text) {
  if (!text) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
}

BSTR ToBstr(std::u16string_view text) {
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), UINT(text.size()));
}

std::wstring ToWide(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

bool FromVariant(const VARIANT& variant, AutomationValue& value) {
  switch (V_VT(&variant)) {
    case VT_EMPTY: value = {}; return true;
    case VT_BOOL: value = AutomationValue::VariantBool(V_BOOL(&variant)); return true;
    case VT_I1: value = AutomationValue::I1(V_I1(&variant)); return true;
    case VT_UI1: value = AutomationValue::UI1(V_UI1(&variant)); return true;
    case VT_I2: value = AutomationValue::I2(V_I2(&variant)); return true;
    case VT_UI2: value = AutomationValue::UI2(V_UI2(&variant)); return true;
    case VT_I4: value = AutomationValue::I4(V_I4(&variant)); return true;
    case VT_UI4: value = AutomationValue::UI4(V_UI4(&variant)); return true;
    case VT_R8: value = AutomationValue::R8(V_R8(&variant)); return true;
    case VT_BSTR:
      value = V_BSTR(&variant) ? AutomationValue::Bstr(FromBstr(V_BSTR(&variant))) : AutomationValue::NullBstr();
      return true;
    default: return false;
  }
}

HRESULT ToVariant(const AutomationValue& value, VARIANT* variant) {
  const auto integer = value.Integer();
  switch (value.Type()) {
    case VarType::Empty: V_VT(variant) = VT_EMPTY; return S_OK;
    case VarType::BOOL: V_VT(variant) = VT_BOOL; V_BOOL(variant) = value.AsBool() ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
    case VarType::I1: V_VT(variant) = VT_I1; V_I1(variant) = CHAR(integer); return S_OK;
    case VarType::UI1: V_VT(variant) = VT_UI1; V_UI1(variant) = BYTE(integer); return S_OK;
    case VarType::I2: V_VT(variant) = VT_I2; V_I2(variant) = SHORT(integer); return S_OK;
    case VarType::UI2: V_VT(variant) = VT_UI2; V_UI2(variant) = USHORT(integer); return S_OK;
    case VarType::I4: V_VT(variant) = VT_I4; V_I4(variant) = LONG(integer); return S_OK;
    case VarType::UI4: V_VT(variant) = VT_UI4; V_UI4(variant) = ULONG(integer); return S_OK;
    case VarType::R8: V_VT(variant) = VT_R8; V_R8(variant) = value.Real(); return S_OK;
    case VarType::BSTR:
      V_VT(variant) = VT_BSTR;
      V_BSTR(variant) = value.IsNullBstr() ? nullptr : ToBstr(value.Wide());
      return value.IsNullBstr() || V_BSTR(variant) ? S_OK : E_OUTOFMEMORY;
  }
  return DISP_E_BADVARTYPE;
}

void PublishErrorInfo() {
  const auto info = automation::TakeThreadErrorInfo();
  if (!info) return;
  ICreateErrorInfo* create = nullptr;
  if (FAILED(CreateErrorInfo(&create))) return;
  const GUID iid = ToGuid(info->Interface);
  create->SetGUID(iid);
  create->SetDescription(const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(info->Description.c_str())));
  create->SetSource(const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(info->Source.c_str())));
  IErrorInfo* error = nullptr;
  if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&error)))) {
    SetErrorInfo(0, error);
    error->Release();
  }
  create->Release();
}

}  // namespace pushcam_com
