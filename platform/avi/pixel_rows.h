#pragma once
// The one pixel transform between the toolkit's bitmaps (top-down rows of red, green, blue) and
// device-independent bitmaps (bottom-up rows of blue, green, red, each padded to 4 bytes): copy
// the rows in reverse order, swapping the first and third byte of every pixel. The transform is
// its own inverse, so it serves both directions. SSSE3 byte shuffles where the CPU has them.
#include <cstddef>
#include <cstdint>

namespace platform {

void CopyRowsReversedSwappingRedAndBlue(const std::uint8_t* source, std::size_t sourceStride, std::uint8_t* target,
                                        std::size_t targetStride, int width, int height);

}  // namespace platform
