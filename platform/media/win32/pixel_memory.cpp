#include "platform/media/pixel_memory.h"

namespace platform {

// Large pages on Windows need a privilege that ordinary accounts lack: small pages for every
// picture.
std::shared_ptr<std::uint32_t[]> AllocatePixelWords(std::size_t count) {
  return std::make_shared_for_overwrite<std::uint32_t[]>(count);
}

}  // namespace platform
