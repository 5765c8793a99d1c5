#include "platform/media/pixel_memory.h"

#include <sys/mman.h>

namespace platform {

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;
constexpr std::size_t kLargeFrom = std::size_t(1) << 20;

// A mapping of whole large pages that starts on a large-page boundary, or null.
std::uint32_t* MapLargePages(std::size_t bytes) {
  // Mapped one page longer, so the aligned part fits; the rest is unmapped again.
  const std::size_t mapped = bytes + kLargePage;
  void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) return nullptr;
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t aligned = (address + kLargePage - 1) & ~(kLargePage - 1);
  // The head is empty when the mapping happens to start on a boundary; the tail never is.
  if (aligned > address) munmap(start, aligned - address);
  munmap(reinterpret_cast<void*>(aligned + bytes), address + mapped - (aligned + bytes));
#ifdef MADV_HUGEPAGE
  // Only advice: without large pages to spare the kernel uses small ones.
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<std::uint32_t*>(aligned);
}

}  // namespace

std::shared_ptr<std::uint32_t[]> AllocatePixelWords(std::size_t count) {
  const std::size_t bytes = count * sizeof(std::uint32_t);
  if (bytes >= kLargeFrom) {
    const std::size_t rounded = (bytes + kLargePage - 1) & ~(kLargePage - 1);
    if (std::uint32_t* pages = MapLargePages(rounded))
      return std::shared_ptr<std::uint32_t[]>(pages, [rounded](std::uint32_t* p) { munmap(p, rounded); });
  }
  return std::make_shared_for_overwrite<std::uint32_t[]>(count);
}

}  // namespace platform
