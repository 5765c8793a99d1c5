/*
 * Copies 24-bit pixel rows in reverse order, exchanging the first and third byte of each pixel,
 * with SSSE3 where the processor has it and byte by byte elsewhere.
 */
#include "platform/avi/pixel_rows.h"

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#endif

namespace platform {

namespace {
void SwapRowBytewise(const std::uint8_t* source, std::uint8_t* target, int pixels) {
  for (int x = 0; x < pixels; ++x, source += 3, target += 3) {
    const std::uint8_t first = source[0];
    target[0] = source[2];
    target[1] = source[1];
    target[2] = first;
  }
}

#if defined(__x86_64__) || defined(__i386__)
// Five pixels a step: 16 bytes are loaded and stored, of which the first 15 are the pixels, so
// the step stops while 16 bytes remain in both rows.
[[gnu::target("ssse3")]] void SwapRowShuffling(const std::uint8_t* source, std::uint8_t* target, int pixels) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
  int x = 0;
  // Byte 16 belongs to the sixth pixel and is stored unswapped; the next step or the bytewise tail
  // overwrites it. Twelve pixels take two steps and leave two for the tail.
  for (; x + 6 <= pixels; x += 5, source += 15, target += 15) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_shuffle_epi8(block, order));
  }
  SwapRowBytewise(source, target, pixels - x);
}

bool CpuHasSsse3() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3") != 0;
}

// Asked once, at static initialisation. SwapRowShuffling may run only when this is true, as its
// instructions fault on other processors.
const bool shuffleWithSsse3 = CpuHasSsse3();
#endif
}  // namespace

void CopyRowsReversedSwappingRedAndBlue(const std::uint8_t* source, std::size_t sourceStride, std::uint8_t* target,
                                        std::size_t targetStride, int width, int height) {
  for (int y = 0; y < height; ++y) {
    // The last source row becomes the first target row, so the two buffers must not overlap.
    const std::uint8_t* from = source + std::size_t(height - 1 - y) * sourceStride;
    std::uint8_t* to = target + std::size_t(y) * targetStride;
#if defined(__x86_64__) || defined(__i386__)
    if (shuffleWithSsse3) {
      SwapRowShuffling(from, to, width);
      continue;
    }
#endif
    SwapRowBytewise(from, to, width);
  }
}

}  // namespace platform
