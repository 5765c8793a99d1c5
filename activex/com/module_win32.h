#pragma once
// The server module's shared state: its instance handle, its lock count (live objects and
// class-factory locks), and its type library, loaded from the module's own resource.
#include <windows.h>
#include <oaidl.h>

#include <string>

namespace pushcam_com {

HINSTANCE ModuleInstance();
std::wstring ModulePath();

void LockModule();
void UnlockModule();
long ModuleLockCount();

// The module's type library, loaded once; null with the loader's result when that fails.
HRESULT ModuleTypeLibrary(ITypeLib** library);
// A type description of the library (an interface or the coclass), with a reference for the caller.
HRESULT ModuleTypeInfo(REFGUID guid, ITypeInfo** info);

}  // namespace pushcam_com
