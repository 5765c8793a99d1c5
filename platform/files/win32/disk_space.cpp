#include "platform/core/win32/windows_api.h"

#include <filesystem>

#include "platform/files/disk_space.h"

namespace platform {

std::optional<DiskSpace> DiskSpaceOf(const std::string& path) {
  // The query takes a folder: that of a file, or the folder itself.
  std::error_code error;
  std::filesystem::path folder = std::filesystem::absolute(path, error);
  if (error) return std::nullopt;
  if (!std::filesystem::is_directory(folder, error)) folder = folder.parent_path();
  ULARGE_INTEGER availableToCaller{}, total{}, totalFree{};
  if (!GetDiskFreeSpaceExA(folder.string().c_str(), &availableToCaller, &total, &totalFree)) return std::nullopt;
  return DiskSpace{total.QuadPart, availableToCaller.QuadPart};
}

}  // namespace platform
