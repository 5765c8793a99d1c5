#pragma once
// Writing a whole file so that a failure never leaves a truncated file in place of an older one:
// the bytes go to a temporary file beside the target, which then replaces the target.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Throws platform::Error naming the file and the reason when the file cannot be written; the
// target is then as it was, and no temporary file is left behind.
void WriteFileReplacing(const std::string& path, const std::uint8_t* data, std::size_t size);

}  // namespace platform
