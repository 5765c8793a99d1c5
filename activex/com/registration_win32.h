#pragma once
// DllRegisterServer and DllUnregisterServer: the control's keys under HKEY_CLASSES_ROOT and the
// registration of its type library.
#include <windows.h>

namespace pushcam_com {

// Writes the class entries, registers the type library, writes the control entries, registers
// the type library once more; the first failure, or S_OK.
HRESULT RegisterServer();
// Removes the class key and the ProgID key with their subkeys; the type library stays registered.
HRESULT UnregisterServer();

}  // namespace pushcam_com
