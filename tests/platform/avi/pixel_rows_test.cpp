/*
 * Checks the row copy that turns bottom-up BGR rows into top-down RGB ones. For each width it
 * fills a source with a pattern, copies it and compares every pixel, then copies the result back
 * with the strides exchanged and expects the original pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/avi/dib_header.h"
#include "platform/avi/pixel_rows.h"

namespace {

// Every width up to a few shuffle steps, so the five-pixel steps and the byte-wise tail of
// each row meet at every offset; DIB rows padded to four bytes.
TEST(PixelRows, RowsReversedAndRedSwappedWithBlueAtEveryWidth) {
  for (int width = 1; width <= 40; ++width) {
    const int height = 3;
    // At width 5 a DIB row takes 16 bytes and a bitmap row 15, so the two strides differ.
    const std::size_t dibStride = platform::DibHeader::RowSize(width, 24), bitmapStride = std::size_t(width) * 3;
    // The 16 extra bytes keep their 0xEE unless the copy runs past the last row.
    std::vector<std::uint8_t> dib(dibStride * height + 16, 0xEE), bitmap(bitmapStride * height + 16, 0xEE);
    for (std::size_t i = 0; i < dibStride * height; ++i) dib[i] = std::uint8_t(i * 7 + 1);
    platform::CopyRowsReversedSwappingRedAndBlue(dib.data(), dibStride, bitmap.data(), bitmapStride, width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* bgr = &dib[std::size_t(height - 1 - y) * dibStride + std::size_t(x) * 3];
        const std::uint8_t* rgb = &bitmap[std::size_t(y) * bitmapStride + std::size_t(x) * 3];
        ASSERT_EQ(rgb[0], bgr[2]) << "width " << width << " x " << x << " y " << y;
        ASSERT_EQ(rgb[1], bgr[1]) << "width " << width << " x " << x << " y " << y;
        ASSERT_EQ(rgb[2], bgr[0]) << "width " << width << " x " << x << " y " << y;
      }
    }
    EXPECT_EQ(bitmap[bitmapStride * height], 0xEE) << "nothing written past the last row, width " << width;
    std::vector<std::uint8_t> back(dibStride * height, 0);
    platform::CopyRowsReversedSwappingRedAndBlue(bitmap.data(), bitmapStride, back.data(), dibStride, width, height);
    for (int y = 0; y < height; ++y) {
      // Only the pixel bytes are compared; the padding is not part of the picture.
      EXPECT_TRUE(std::equal(back.begin() + std::ptrdiff_t(y * dibStride), back.begin() + std::ptrdiff_t(y * dibStride + bitmapStride),
                             dib.begin() + std::ptrdiff_t(y * dibStride)))
          << "the transform undoes itself, width " << width;
    }
  }
}

}  // namespace
