#pragma once
// Memory for a picture's pixels. A picture of a megabyte or more is placed on large pages where
// the system gives them to a program (transparent huge pages on Linux): its decoder writes it
// and the view reads it once a picture, and on small pages both passes miss the processor's
// address translation cache at every 4 KB.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// count 32-bit words, left unset.
std::shared_ptr<std::uint32_t[]> AllocatePixelWords(std::size_t count);

}  // namespace platform
