#pragma once
// The size of the file system that holds a file, and the room left on it.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct DiskSpace {
  std::uint64_t Size = 0;       // bytes of the whole file system
  std::uint64_t Available = 0;  // bytes this process may still write there
};

// The file system of path (an existing file or folder); nothing when the system cannot tell.
std::optional<DiskSpace> DiskSpaceOf(const std::string& path);

}  // namespace platform
