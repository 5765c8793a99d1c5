/*
 * Holds one picture at a time, either a JPEG or a bitmap, with kind telling which of the two
 * members counts. Each change of picture first forgets the scaled copy, then sets one member and
 * resets the other. A JPEG is painted at once, while a bitmap or a cleared view only asks for a
 * repaint.
 */
#include "platform/gui/image_view.h"

#include "platform/gui/image_view_state.h"

namespace platform {

namespace {
// HeldPixels returns a reference, so the empty case needs an object that outlives the call.
const Bitmap kNoPixels;
}  // namespace

void ImageView::ShowJpeg(const JpegPicture& picture) {
  ForgetScaledPicture();
  state_->NoteAreaSize(Width(), Height());
  state_->jpeg = picture;
  state_->bitmap = Bitmap();
  state_->kind = PictureKind::Jpeg;
  // Counts JPEGs only; ShowBitmap leaves it unchanged.
  ++state_->picturesShown;
  // Painted now: pictures come one call at a time from the display threads, and a deferred
  // paint would cost the event loop another pass for every one of them.
  PaintNewPicture();
}

void ImageView::ShowBitmap(const Bitmap& bitmap) {
  ForgetScaledPicture();
  state_->NoteAreaSize(Width(), Height());
  state_->bitmap = bitmap;
  state_->jpeg = JpegPicture();
  state_->kind = PictureKind::Bitmap;
  Invalidate();
}

void ImageView::ClearPicture() {
  ForgetScaledPicture();
  state_->jpeg = JpegPicture();
  state_->bitmap = Bitmap();
  state_->kind = PictureKind::None;
  Invalidate();
}

ImageView::PictureKind ImageView::HeldKind() const { return state_->kind; }

const JpegPicture* ImageView::HeldJpeg() const {
  return state_->kind == PictureKind::Jpeg ? &state_->jpeg : nullptr;
}

const Bitmap& ImageView::HeldPixels() const {
  switch (state_->kind) {
    case PictureKind::Jpeg: return state_->jpeg.Decoded();
    case PictureKind::Bitmap: return state_->bitmap;
    case PictureKind::None: break;
  }
  return kNoPixels;
}

Bitmap& ImageView::EditBitmap() {
  ForgetScaledPicture();
  if (state_->kind == PictureKind::Jpeg) {
    // The pixels have to be taken before the JPEG is reset on the next line. From here on the view
    // holds a bitmap, so HeldJpeg returns null.
    state_->bitmap = state_->jpeg.Decoded();
    state_->jpeg = JpegPicture();
  } else if (state_->kind == PictureKind::None) {
    // With no picture held, editing starts on a bitmap of the view's present size.
    state_->bitmap = Bitmap(Width(), Height());
  }
  state_->kind = PictureKind::Bitmap;
  return state_->bitmap;
}

int ImageView::PicturesShown() const { return state_->picturesShown; }

ImageView::PictureWrites ImageView::Writes() const { return state_->writes; }

Size ImageView::AreaSize() const {
  // Read once, so width and height come from the same value: the width is in the upper 32 bits,
  // the height in the lower. For 640 x 480 the shift gives 640 and the narrowing cast keeps 480.
  const std::uint64_t size = state_->areaSize;
  return {int(std::uint32_t(size >> 32)), int(std::uint32_t(size))};
}

void ImageView::SetStretch(bool stretch) {
  // Setting the same value again costs no repaint.
  if (stretch == state_->stretch) return;
  state_->stretch = stretch;
  Invalidate();
}

bool ImageView::Stretch() const { return state_->stretch; }

void ImageView::SetPopupMenu(PopupMenu* menu) { state_->popupMenu = menu; }

PopupMenu* ImageView::GetPopupMenu() const { return state_->popupMenu; }

void ImageView::Click() {
  if (OnClick) OnClick(*this);
}

void ImageView::DoubleClick() {
  if (OnDoubleClick) OnDoubleClick(*this);
}

}  // namespace platform
