#include "platform/media/nearest_scale.h"

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace platform {

namespace {

void CopyRow(const std::uint32_t* source, const int* columns, std::uint32_t* out, int count) {
  int x = 0;
#if defined(__SSE2__)
  // Every pixel is streamed, the ones before and after the 16-byte runs one by one: a plain store
  // would read its line into the cache, and streaming into a cached line costs more than the row.
  const auto streamOne = [&](int at) { _mm_stream_si32(reinterpret_cast<int*>(out + at), int(source[columns[at]])); };
  for (; x < count && (reinterpret_cast<std::uintptr_t>(out + x) & 15) != 0; ++x) streamOne(x);
  for (; x + 4 <= count; x += 4) {
    const __m128i four = _mm_set_epi32(int(source[columns[x + 3]]), int(source[columns[x + 2]]),
                                       int(source[columns[x + 1]]), int(source[columns[x]]));
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + x), four);
  }
  for (; x < count; ++x) streamOne(x);
#else
  for (; x < count; ++x) out[x] = source[columns[x]];
#endif
}

}  // namespace

void ScaleNearest(const SourceRows& source, const TargetRows& target, const Rect& area, const Rect& part) {
  if (part.Width <= 0 || part.Height <= 0 || source.Width <= 0 || source.Height <= 0) return;
  std::vector<int> columns(static_cast<std::size_t>(part.Width));
  for (int x = 0; x < part.Width; ++x)
    columns[std::size_t(x)] = NearestSource(part.Left - area.Left + x, area.Width, source.Width);
  const auto sourceRow = [&](int y) {
    return source.Top + NearestSource(y - area.Top, area.Height, source.Height) * source.Stride;
  };
#if defined(__SSE2__)
  const int firstColumn = columns.front(), lastColumn = columns.back();
#endif
  for (int y = part.Top; y < part.Bottom(); ++y) {
#if defined(__SSE2__)
    // Streaming stores leave the loads as what the loop waits for: fetch the row two ahead.
    if (y + 2 < part.Bottom()) {
      const char* ahead = reinterpret_cast<const char*>(sourceRow(y + 2));
      for (int b = firstColumn * 4; b <= lastColumn * 4; b += 64) _mm_prefetch(ahead + b, _MM_HINT_T0);
    }
#endif
    CopyRow(sourceRow(y), columns.data(), target.Top + y * target.Stride + part.Left, part.Width);
  }
#if defined(__SSE2__)
  _mm_sfence();  // the stores are seen by whoever reads the target next
#endif
}

}  // namespace platform
