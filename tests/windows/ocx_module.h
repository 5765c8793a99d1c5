#pragma once
// Pushcam.ocx loaded as a host loads it (LoadLibrary, or COM through the registry; the class
// factory from DllGetClassObject), for the tests that use the control through its COM interfaces
// only.
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "activex/guid.h"
#include "activex/type_library.h"

namespace ocx_test {

inline GUID GuidOf(const automation::Guid& guid) {
  const std::string text = guid.RegistryForm();
  GUID result;
  CLSIDFromString(std::wstring(text.begin(), text.end()).c_str(), &result);
  return result;
}

// The module from the build's file, or, when PUSHCAM_OCX_PROGID names a ProgID, the one COM finds
// for it through the registry, as it finds an installed control.
class Module {
 public:
  Module() {
    if (const char* progId = std::getenv("PUSHCAM_OCX_PROGID")) {
      handle_ = LoadRegistered(std::wstring(progId, progId + std::strlen(progId)));
    } else {
      std::string path = "Z:" PUSHCAM_OCX_PATH;
      for (char& c : path)
        if (c == '/') c = '\\';
      handle_ = LoadLibraryA(path.c_str());
    }
    getClassObject_ = reinterpret_cast<decltype(getClassObject_)>(
        reinterpret_cast<void*>(GetProcAddress(handle_, "DllGetClassObject")));
    canUnloadNow_ = reinterpret_cast<decltype(canUnloadNow_)>(
        reinterpret_cast<void*>(GetProcAddress(handle_, "DllCanUnloadNow")));
  }
  HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out) { return getClassObject_(clsid, iid, out); }
  HRESULT CanUnloadNow() { return canUnloadNow_(); }
  bool Loaded() const { return getClassObject_ && canUnloadNow_; }
  IClassFactory* Factory() {
    IClassFactory* factory = nullptr;
    GetClassObject(GuidOf(automation::KeshSrvPushXCoclass().Clsid), IID_IClassFactory,
                   reinterpret_cast<void**>(&factory));
    return factory;
  }
  template <class Interface>
  Interface* Create(REFIID iid) {
    IClassFactory* factory = Factory();
    Interface* object = nullptr;
    if (factory) {
      factory->CreateInstance(nullptr, iid, reinterpret_cast<void**>(&object));
      factory->Release();
    }
    return object;
  }

 private:
  // The module COM loads for the ProgID's class, which must be the control's; COM keeps it loaded.
  static HMODULE LoadRegistered(const std::wstring& progId) {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(progId.c_str(), &clsid)) || clsid != GuidOf(automation::KeshSrvPushXCoclass().Clsid))
      return nullptr;
    IClassFactory* factory = nullptr;
    if (FAILED(CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                reinterpret_cast<void**>(&factory))))
      return nullptr;
    factory->Release();
    return GetModuleHandleA("Pushcam.ocx");
  }
  HMODULE handle_ = nullptr;
  HRESULT(STDAPICALLTYPE* getClassObject_)(REFCLSID, REFIID, void**) = nullptr;
  HRESULT(STDAPICALLTYPE* canUnloadNow_)() = nullptr;
};

inline Module& TheModule() {
  static Module module;
  return module;
}

template <class Interface>
Interface* Query(IUnknown* object, REFIID iid) {
  Interface* result = nullptr;
  object->QueryInterface(iid, reinterpret_cast<void**>(&result));
  return result;
}

inline DISPID IdOf(IDispatch* object, const wchar_t* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  object->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  return id;
}

// A property's value, or a Get method's, read late-bound, as text (VARIANT_BOOL as -1 or 0).
inline std::wstring ValueText(IDispatch* object, DISPID id) {
  VARIANT value;
  VariantInit(&value);
  DISPPARAMS none{};
  if (FAILED(object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET | DISPATCH_METHOD, &none, &value, nullptr, nullptr)))
    return L"<failed>";
  if (V_VT(&value) == VT_BOOL) return V_BOOL(&value) ? L"-1" : L"0";
  VariantChangeType(&value, &value, 0, VT_BSTR);
  std::wstring text(V_BSTR(&value), SysStringLen(V_BSTR(&value)));
  VariantClear(&value);
  return text;
}

}  // namespace ocx_test
