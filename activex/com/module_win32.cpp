// The four exports and the class factory of Pushcam.ocx.
#include "activex/com/module_win32.h"

#include <atomic>
#include <mutex>
#include <new>

#include "activex/com/com_values_win32.h"
#include "activex/com/control_object_win32.h"
#include "activex/com/registration_win32.h"
#include "activex/type_library.h"

namespace pushcam_com {

namespace {

HINSTANCE instance = nullptr;
std::atomic<long> lockCount{0};

std::mutex typeLibraryMutex;
ITypeLib* typeLibrary = nullptr;

class ClassFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
      *out = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The factory lives as long as the module.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer && !IsEqualIID(iid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
    return CreateControlObject(outer, iid, out);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      LockModule();
    } else {
      UnlockModule();
    }
    return S_OK;
  }
};

std::mutex factoryMutex;
ClassFactory* factory = nullptr;

ClassFactory* Factory() {
  std::lock_guard lock(factoryMutex);
  if (!factory) factory = new (std::nothrow) ClassFactory;
  return factory;
}

}  // namespace

HINSTANCE ModuleInstance() { return instance; }

std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(instance, path.data(), DWORD(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void LockModule() { ++lockCount; }
void UnlockModule() { --lockCount; }
long ModuleLockCount() { return lockCount; }

HRESULT ModuleTypeLibrary(ITypeLib** library) {
  std::lock_guard lock(typeLibraryMutex);
  if (!typeLibrary) {
    const HRESULT loaded = LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, &typeLibrary);
    if (FAILED(loaded)) {
      typeLibrary = nullptr;
      *library = nullptr;
      return loaded;
    }
  }
  typeLibrary->AddRef();
  *library = typeLibrary;
  return S_OK;
}

HRESULT ModuleTypeInfo(REFGUID guid, ITypeInfo** info) {
  *info = nullptr;
  ITypeLib* library = nullptr;
  const HRESULT loaded = ModuleTypeLibrary(&library);
  if (FAILED(loaded)) return loaded;
  const HRESULT found = library->GetTypeInfoOfGuid(guid, info);
  library->Release();
  return found;
}

}  // namespace pushcam_com

using namespace pushcam_com;

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    instance = module;
    DisableThreadLibraryCalls(module);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualCLSID(clsid, ToGuid(automation::KeshSrvPushXCoclass().Clsid))) return CLASS_E_CLASSNOTAVAILABLE;
  ClassFactory* created = Factory();
  if (!created) return E_OUTOFMEMORY;
  return created->QueryInterface(iid, out);
}

STDAPI DllCanUnloadNow() { return lockCount == 0 ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() { return RegisterServer(); }

STDAPI DllUnregisterServer() { return UnregisterServer(); }

}
