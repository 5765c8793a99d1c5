#pragma once
// The picture an image view holds, shared by the toolkit-neutral part and each backend.
#include "platform/image_view.h"

namespace platform {

struct ImageView::State {
  PictureKind kind = PictureKind::None;
  JpegPicture jpeg;
  Bitmap bitmap;
  int picturesShown = 0;
  bool stretch = false;
  PopupMenu* popupMenu = nullptr;
};

}  // namespace platform
