#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/media/pixel_memory.h"

namespace {

// Pixel memory holds every word written to it, to the last, on either side of the size from
// which large pages are asked for and past a whole large page, for as long as a copy is held.
class PixelMemoryTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PixelMemoryTest, HoldsEveryWordWhileACopyLives) {
  const std::size_t count = GetParam();
  constexpr std::size_t kStep = 1021;
  std::shared_ptr<std::uint32_t[]> copy;
  {
    const std::shared_ptr<std::uint32_t[]> words = platform::AllocatePixelWords(count);
    for (std::size_t i = 0; i < count; i += kStep) words[i] = std::uint32_t(i);
    words[count - 1] = 0xA5A5A5A5u;
    copy = words;
  }
  for (std::size_t i = 0; i + 1 < count; i += kStep) ASSERT_EQ(copy[i], std::uint32_t(i));
  EXPECT_EQ(copy[count - 1], 0xA5A5A5A5u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PixelMemoryTest,
                         ::testing::Values(std::size_t(1), std::size_t(1) << 18 /* 1 MB */, (std::size_t(1) << 18) - 1,
                                           std::size_t(704) * 576 + 8, (std::size_t(1) << 19) + 3 /* past 2 MB */));

}  // namespace
