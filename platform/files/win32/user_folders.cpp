#include "platform/core/win32/windows_api.h"

#include <shlobj.h>

#include "platform/files/user_folders.h"

namespace platform {

std::string UserSettingsFolder() {
  char folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder)))
    return {};
  return folder;
}

}  // namespace platform
