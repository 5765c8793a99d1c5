// Scaling through pixman, whose nearest-neighbour path for 32-bit pixels is vectorised.
#include <pixman.h>

#include "platform/screen_image.h"

namespace platform {

bool ScaleScreenImageInto(const ScreenImage& source, ScreenImage& scaled) {
  if (source.Empty() || scaled.Empty()) return false;
  const int width = scaled.Width(), height = scaled.Height();
  // pixman only reads the source; its interface takes no const pointer.
  pixman_image_t* from = pixman_image_create_bits_no_clear(
      PIXMAN_x8r8g8b8, source.Width(), source.Height(), const_cast<std::uint32_t*>(source.Pixels()),
      source.BytesPerLine());
  pixman_image_t* to = pixman_image_create_bits_no_clear(PIXMAN_x8r8g8b8, width, height, scaled.MutablePixels(),
                                                         scaled.BytesPerLine());
  pixman_transform_t transform;
  pixman_transform_init_scale(&transform, pixman_int_to_fixed(source.Width()) / width,
                              pixman_int_to_fixed(source.Height()) / height);
  pixman_image_set_transform(from, &transform);
  pixman_image_set_filter(from, PIXMAN_FILTER_NEAREST, nullptr, 0);
  // Sample positions past the last column or row (fixed-point rounding) take the edge pixel.
  pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
  pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, width, height);
  pixman_image_unref(from);
  pixman_image_unref(to);
  // pixman leaves the unused byte of x8r8g8b8 as it finds it; the source's is 255 already.
  return true;
}

}  // namespace platform
