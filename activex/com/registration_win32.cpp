#include "activex/com/registration_win32.h"

#include <oleauto.h>

#include <cwchar>
#include <string>

#include "activex/com/com_values_win32.h"
#include "activex/com/module_win32.h"
#include "activex/type_library.h"

namespace pushcam_com {

namespace {

constexpr unsigned long kMiscStatus = 131473;  // 0x20191
constexpr int kVerbNumber = 0;
constexpr const wchar_t* kVerbName = L"Properties";
constexpr int kVerbMenuFlags = 0;
constexpr int kVerbAttributes = 2;
constexpr int kToolboxBitmap = 1;

std::wstring ClassKey() {
  return L"CLSID\\" + ToWide(automation::KeshSrvPushXCoclass().Clsid.RegistryForm());
}
std::wstring ProgIdKey() { return ToWide(automation::KeshSrvPushXCoclass().ProgId); }

// The key's default value, or the named value, as a string; the first failure is kept.
class RegistryWriter {
 public:
  void Set(const std::wstring& key, const std::wstring& data, const wchar_t* valueName = nullptr) {
    HKEY handle = nullptr;
    LONG status = RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                  nullptr, &handle, nullptr);
    if (status == ERROR_SUCCESS) {
      status = RegSetValueExW(handle, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                              DWORD((data.size() + 1) * sizeof(wchar_t)));
      RegCloseKey(handle);
    }
    Record(status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status));
  }
  void Record(HRESULT result) {
    if (FAILED(result) && SUCCEEDED(first_)) first_ = result;
  }
  HRESULT First() const { return first_; }

 private:
  HRESULT first_ = S_OK;
};

// The module's path as the registry holds it: the short form when the path has white space.
std::wstring RegisteredModulePath() {
  const std::wstring path = ModulePath();
  if (path.find_first_of(L" \t") == std::wstring::npos) return path;
  // The short form can be longer than the long one ("a b" becomes "AB~1XYZ").
  const DWORD needed = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (needed == 0) return path;
  std::wstring shortPath(needed, L'\0');
  const DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), needed);
  if (length == 0 || length >= needed) return path;
  shortPath.resize(length);
  return shortPath;
}

std::wstring Format(const wchar_t* format, auto... values) {
  wchar_t text[512];
  std::swprintf(text, sizeof text / sizeof *text, format, values...);
  return text;
}

HRESULT DeleteTree(const std::wstring& key) {
  const LONG status = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}

}  // namespace

HRESULT RegisterServer() {
  RegistryWriter registry;
  const std::wstring classKey = ClassKey();
  const std::wstring progId = ProgIdKey();
  const std::wstring path = RegisteredModulePath();

  ITypeLib* library = nullptr;
  const HRESULT loaded = LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, &library);
  registry.Record(loaded);
  if (SUCCEEDED(loaded)) {
    BSTR description = nullptr;
    ITypeInfo* coclass = nullptr;
    const GUID clsid = ToGuid(automation::KeshSrvPushXCoclass().Clsid);
    HRESULT described = library->GetTypeInfoOfGuid(clsid, &coclass);
    if (SUCCEEDED(described)) {
      described = coclass->GetDocumentation(MEMBERID_NIL, nullptr, &description, nullptr, nullptr);
      coclass->Release();
    }
    registry.Record(described);
    const std::wstring text = description ? std::wstring(description, SysStringLen(description)) : L"";
    SysFreeString(description);

    TLIBATTR* attributes = nullptr;
    registry.Record(library->GetLibAttr(&attributes));
    registry.Set(classKey, text);
    registry.Set(classKey + L"\\InprocServer32", path);
    registry.Set(classKey + L"\\InprocServer32", L"Apartment", L"ThreadingModel");
    registry.Set(progId, text);
    registry.Set(progId + L"\\CLSID", ToWide(automation::KeshSrvPushXCoclass().Clsid.RegistryForm()));
    registry.Set(classKey + L"\\ProgID", progId);
    if (attributes) {
      registry.Set(classKey + L"\\Version", Format(L"%d.%d", attributes->wMajorVerNum, attributes->wMinorVerNum));
      registry.Set(classKey + L"\\Typelib", ToWide(FromGuid(attributes->guid).RegistryForm()));
      library->ReleaseTLibAttr(attributes);
    }
    std::wstring fullPath = ModulePath();
    registry.Record(RegisterTypeLib(library, fullPath.data(), nullptr));
  }

  const bool typeLibraryPartSucceeded = SUCCEEDED(registry.First());
  registry.Set(classKey + L"\\MiscStatus", L"0");
  registry.Set(classKey + L"\\MiscStatus\\1", Format(L"%lu", kMiscStatus));
  registry.Set(classKey + L"\\ToolboxBitmap32", Format(L"%ls,%d", path.c_str(), kToolboxBitmap));
  registry.Set(classKey + L"\\Control", L"");
  registry.Set(classKey + L"\\Verb", L"");
  registry.Set(classKey + L"\\Verb\\" + Format(L"%d", kVerbNumber),
               Format(L"%ls,%d,%d", kVerbName, kVerbMenuFlags, kVerbAttributes));

  if (library) {
    if (typeLibraryPartSucceeded) {
      std::wstring fullPath = ModulePath();
      registry.Record(RegisterTypeLib(library, fullPath.data(), nullptr));
    }
    library->Release();
  }
  return registry.First();
}

HRESULT UnregisterServer() {
  const HRESULT classResult = DeleteTree(ClassKey());
  const HRESULT progIdResult = DeleteTree(ProgIdKey());
  return FAILED(classResult) ? classResult : progIdResult;
}

}  // namespace pushcam_com
