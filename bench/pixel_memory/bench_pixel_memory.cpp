// Large pages for pictures against small ones, side by side in one run: the CPU a picture costs
// on its way to a full pane (decoded by libjpeg-turbo into 32-bit pixels, as a pane's decode
// does, then scaled by the view's scaler into a window image of 800 x 520), and the resident
// memory a held picture takes. Large pages are mapped as pictures of a megabyte or more once
// took them: whole 2 MB pages on a 2 MB boundary with MADV_HUGEPAGE, which the kernel honours
// where /sys/kernel/mm/transparent_hugepage/enabled says "madvise" or "always". Small pages are
// the C++ allocator's, what pictures take (platform/media/screen_image.cpp). Measured on the
// development machine: CPU 0.99 to 1.01 of small pages' (no gain), resident memory 2048 kB a
// picture against 1573 kB (1.30), so pictures no longer take large pages.
//
// The two kinds take turns, round after round, each round decoding the same pictures into a
// few buffers in rotation as the decoder's recycling does; CPU is the thread's own time. The
// resident memory is read from /proc/self/status (VmRSS, and AnonHugePages from smaps_rollup,
// which says whether the kernel gave large pages at all).
//
// usage: bench_pixel_memory [--rounds N] [--pictures N]
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/media/bitmap.h"
#include "platform/media/jpeg_picture.h"
#include "platform/media/nearest_scale.h"

namespace {

constexpr int kWidth = 704, kHeight = 576;
constexpr int kPaneWidth = 800, kPaneHeight = 520;
// With the 32 bytes a screen image allocates beyond its pixels, to place its first pixel 4 bytes
// past a 32-byte boundary (platform/media/screen_image.h); so are these.
constexpr std::size_t kPictureBytes = std::size_t(kWidth) * kHeight * 4 + 32;
constexpr std::size_t kLargePage = std::size_t(2) << 20;
constexpr int kBuffersInTurn = 3;  // the pane's picture, the one decoding, one recycled
constexpr int kHeld = 16;          // pictures held for the memory reading: a pane each

// Pixel memory of one kind: allocate and free.
struct Kind {
  const char* Name;
  std::function<std::uint32_t*()> Allocate;
  std::function<void(std::uint32_t*)> Free;
};

// Where a screen image's first pixel lies in its block.
std::uint32_t* FirstPixel(std::uint32_t* block) {
  const auto address = reinterpret_cast<std::uintptr_t>(block);
  return block + (4 + 32 - address % 32) % 32 / 4;
}

std::uint32_t* MapLargePages() {
  const std::size_t bytes = (kPictureBytes + kLargePage - 1) & ~(kLargePage - 1);
  const std::size_t mapped = bytes + kLargePage;
  void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) std::abort();
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t aligned = (address + kLargePage - 1) & ~(kLargePage - 1);
  if (aligned > address) munmap(start, aligned - address);
  munmap(reinterpret_cast<void*>(aligned + bytes), address + mapped - (aligned + bytes));
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<std::uint32_t*>(aligned);
}

const Kind kKinds[] = {
    {"small pages", [] { return new std::uint32_t[kPictureBytes / 4]; }, [](std::uint32_t* p) { delete[] p; }},
    {"large pages", MapLargePages,
     [](std::uint32_t* p) { munmap(p, (kPictureBytes + kLargePage - 1) & ~(kLargePage - 1)); }},
};

// A camera-like picture: gradients, soft shapes and fine detail, a little different each time.
std::vector<std::uint8_t> CameraPicture(int seed) {
  platform::Bitmap bitmap(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double wave = std::sin((x + seed) / 37.0) * std::cos(y / 23.0);
      const int detail = ((x * 7 + y * 13 + seed) % 17) * 3;
      bitmap.SetPixel(x, y, platform::MakeColor(x * 255 / kWidth, int(128 + 90 * wave) + detail / 4,
                                                (y * 255 / kHeight + detail) & 255));
    }
  return platform::EncodeJpeg(bitmap, platform::JpegPicture::kDefaultQuality);
}

// As a pane of 800 x 520 decodes a 704 x 576 picture: whole size (the largest reduction that
// keeps 7/8 of the pane), BGRA, the fast transform and merged upsampling, since it is scaled.
void Decode(const std::vector<std::uint8_t>& bytes, std::uint32_t* pixels) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRA;
  info.dct_method = JDCT_IFAST;
  info.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&info);
  JSAMPROW rows[4];
  while (info.output_scanline < info.output_height) {
    const JDIMENSION count = std::min<JDIMENSION>(JDIMENSION(std::max(info.rec_outbuf_height, 1)),
                                                  info.output_height - info.output_scanline);
    for (JDIMENSION i = 0; i < count; ++i)
      rows[i] = reinterpret_cast<JSAMPROW>(pixels + std::size_t(info.output_scanline + i) * kWidth);
    jpeg_read_scanlines(&info, rows, count);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

double ThreadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

long StatusKb(const char* file, const char* field) {
  std::ifstream status(file);
  const std::string name = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + name.size());
  return 0;
}

// Microseconds of CPU per picture for one round of one kind: decode into the buffers in turn,
// then scale each into the window image as the view does.
double Round(const std::vector<std::vector<std::uint8_t>>& pictures, const std::vector<std::uint32_t*>& buffers,
             std::vector<std::uint32_t>& window, int count) {
  const platform::TargetRows target{window.data(), kPaneWidth};
  const double start = ThreadSeconds();
  for (int i = 0; i < count; ++i) {
    std::uint32_t* pixels = FirstPixel(buffers[std::size_t(i) % buffers.size()]);
    Decode(pictures[std::size_t(i) % pictures.size()], pixels);
    platform::ScaleNearest({pixels, kWidth, kWidth, kHeight}, target, {0, 0, kPaneWidth, kPaneHeight},
                           {0, 0, kPaneWidth, kPaneHeight});
  }
  return (ThreadSeconds() - start) * 1e6 / count;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Memory {
  long ResidentKb = 0;
  long LargePagesKb = 0;
};

// What holding kHeld pictures of one kind, every pixel written, adds to the process.
Memory HeldPictures(const Kind& kind) {
  const long before = StatusKb("/proc/self/status", "VmRSS");
  const long largeBefore = StatusKb("/proc/self/smaps_rollup", "AnonHugePages");
  std::vector<std::uint32_t*> held;
  for (int i = 0; i < kHeld; ++i) {
    held.push_back(kind.Allocate());
    std::memset(held.back(), 0x5A, kPictureBytes);
  }
  const Memory memory{(StatusKb("/proc/self/status", "VmRSS") - before) / kHeld,
                      (StatusKb("/proc/self/smaps_rollup", "AnonHugePages") - largeBefore) / kHeld};
  for (std::uint32_t* pixels : held) kind.Free(pixels);
  return memory;
}

std::string ReadLine(const char* path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line.empty() ? "(unreadable)" : line;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 15, perRound = 200;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
    if (std::string(argv[i]) == "--pictures") perRound = std::max(1, std::atoi(argv[i + 1]));
  }
  std::cout << "pixel memory: transparent huge pages " << ReadLine("/sys/kernel/mm/transparent_hugepage/enabled")
            << ", defrag " << ReadLine("/sys/kernel/mm/transparent_hugepage/defrag") << "\n";
  std::vector<std::vector<std::uint8_t>> pictures;
  for (int seed = 0; seed < 4; ++seed) pictures.push_back(CameraPicture(seed));
  std::vector<std::uint32_t> window(std::size_t(kPaneWidth) * kPaneHeight);

  std::vector<std::vector<std::uint32_t*>> buffers(std::size(kKinds));
  for (std::size_t k = 0; k < std::size(kKinds); ++k)
    for (int i = 0; i < kBuffersInTurn; ++i) buffers[k].push_back(kKinds[k].Allocate());
  for (std::size_t k = 0; k < std::size(kKinds); ++k) Round(pictures, buffers[k], window, kBuffersInTurn * 2);

  std::vector<std::vector<double>> perPicture(std::size(kKinds));
  for (int round = 0; round < rounds; ++round)
    for (std::size_t turn = 0; turn < std::size(kKinds); ++turn) {
      // Each kind goes first in every other round.
      const std::size_t k = round % 2 == 0 ? turn : std::size(kKinds) - 1 - turn;
      perPicture[k].push_back(Round(pictures, buffers[k], window, perRound));
    }
  for (std::size_t k = 0; k < std::size(kKinds); ++k)
    for (std::uint32_t* pixels : buffers[k]) kKinds[k].Free(pixels);

  std::printf("%-12s %14s %14s %18s %16s\n", "", "CPU/picture", "spread", "resident/picture", "of it large");
  std::vector<double> medians;
  std::vector<Memory> memories;
  for (std::size_t k = 0; k < std::size(kKinds); ++k) {
    const double median = Median(perPicture[k]);
    const auto [least, most] = std::minmax_element(perPicture[k].begin(), perPicture[k].end());
    const Memory memory = HeldPictures(kKinds[k]);
    medians.push_back(median);
    memories.push_back(memory);
    std::printf("%-12s %11.0f us %6.0f-%-5.0f us %15ld kB %13ld kB\n", kKinds[k].Name, median, *least, *most,
                memory.ResidentKb, memory.LargePagesKb);
  }
  std::printf("large / small pages: CPU %.3f, resident memory %.3f (%d rounds of %d pictures, %d x %d into %d x %d)\n",
              medians[1] / medians[0], double(memories[1].ResidentKb) / double(std::max(1L, memories[0].ResidentKb)),
              rounds, perRound, kWidth, kHeight, kPaneWidth, kPaneHeight);
  return 0;
}
