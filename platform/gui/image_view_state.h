#pragma once
// The picture an image view holds, shared by the toolkit-neutral part and each backend.
#include <atomic>
#include <cstdint>

#include "platform/gui/image_view.h"

namespace platform {

struct ImageView::State {
  PictureKind kind = PictureKind::None;
  JpegPicture jpeg;
  Bitmap bitmap;
  int picturesShown = 0;
  PictureWrites writes;
  bool stretch = false;
  PopupMenu* popupMenu = nullptr;
  // The view's size as last seen on the GUI thread (a resize, a new picture), for AreaSize().
  std::atomic<std::uint64_t> areaSize{0};
  void NoteAreaSize(int width, int height) {
    areaSize = (std::uint64_t(std::uint32_t(width)) << 32) | std::uint32_t(height);
  }
};

}  // namespace platform
