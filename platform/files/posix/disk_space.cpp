#include <sys/statvfs.h>

#include "platform/files/disk_space.h"

namespace platform {

std::optional<DiskSpace> DiskSpaceOf(const std::string& path) {
  struct statvfs fileSystem {};
  if (::statvfs(path.c_str(), &fileSystem) != 0) return std::nullopt;
  // f_bavail: the blocks left to an unprivileged writer, below the reserve only root may use.
  return DiskSpace{std::uint64_t(fileSystem.f_blocks) * fileSystem.f_frsize,
                   std::uint64_t(fileSystem.f_bavail) * fileSystem.f_frsize};
}

}  // namespace platform
