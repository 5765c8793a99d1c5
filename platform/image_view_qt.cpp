#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/image_view.h"
#include "platform/popup_menu.h"
#include "platform/qt/native_widget.h"

namespace platform {

namespace {
class ImageWidget : public QWidget {
 public:
  ImageView* view = nullptr;  // null once the view is being destroyed

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!view) return;
    const QImage image = qt::WrapPixels(view->HeldPixels());
    if (image.isNull()) return;
    QPainter painter(this);
    if (view->Stretch()) {
      painter.drawImage(rect(), image);
    } else {
      painter.drawImage(QPoint(0, 0), image);
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (view && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) view->Click();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (view && e->button() == Qt::LeftButton) view->DoubleClick();
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (view && view->GetPopupMenu()) view->GetPopupMenu()->Popup(e->globalPos().x(), e->globalPos().y());
  }
};

const Bitmap kNoPixels;
}  // namespace

struct ImageView::State {
  PictureKind kind = PictureKind::None;
  JpegPicture jpeg;
  Bitmap bitmap;
  int picturesShown = 0;
  bool stretch = false;
  PopupMenu* popupMenu = nullptr;
};

ImageView::ImageView(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(new ImageWidget, true)),
      state_(std::make_unique<State>()) {
  NativeWidget().As<ImageWidget>()->view = this;
}

ImageView::~ImageView() {
  if (auto* w = NativeWidget().As<ImageWidget>()) w->view = nullptr;
}

void ImageView::ShowJpeg(const JpegPicture& picture) {
  state_->jpeg = picture;
  state_->bitmap = Bitmap();
  state_->kind = PictureKind::Jpeg;
  ++state_->picturesShown;
  Invalidate();
}

void ImageView::ShowBitmap(const Bitmap& bitmap) {
  state_->bitmap = bitmap;
  state_->jpeg = JpegPicture();
  state_->kind = PictureKind::Bitmap;
  Invalidate();
}

void ImageView::ClearPicture() {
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
  if (state_->kind == PictureKind::Jpeg) {
    state_->bitmap = state_->jpeg.Decoded();
    state_->jpeg = JpegPicture();
  } else if (state_->kind == PictureKind::None) {
    state_->bitmap = Bitmap(Width(), Height());
  }
  state_->kind = PictureKind::Bitmap;
  return state_->bitmap;
}

int ImageView::PicturesShown() const { return state_->picturesShown; }

void ImageView::SetStretch(bool stretch) {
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
