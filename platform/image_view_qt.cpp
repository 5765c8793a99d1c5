#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "platform/image_view.h"
#include "platform/image_view_state.h"
#include "platform/popup_menu.h"
#include "platform/qt/native_widget.h"

namespace platform {

namespace {
// Nearest-neighbour scaling straight from the 24-bit pixels into the 32-bit form the window
// system paints without conversion: one pass over the destination only, where a scaled
// drawImage of a 24-bit image would first convert the whole source.
QImage ScaleToRgb32(const Bitmap& source, int width, int height) {
  QImage scaled(width, height, QImage::Format_RGB32);
  std::vector<int> sourceOffset(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x)
    sourceOffset[std::size_t(x)] = int((std::int64_t(2 * x + 1) * source.Width()) / (2 * width)) * 3;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = source.ScanLine(int((std::int64_t(2 * y + 1) * source.Height()) / (2 * height)));
    auto* out = reinterpret_cast<QRgb*>(scaled.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* pixel = row + sourceOffset[std::size_t(x)];
      out[x] = qRgb(pixel[0], pixel[1], pixel[2]);
    }
  }
  return scaled;
}

class ImageWidget : public QWidget {
 public:
  ImageView* view = nullptr;  // null once the view is being destroyed
  // A JPEG picture's pixels never change while it is held: its scaled form is kept until the
  // view gets another picture or another size.
  void ForgetScaledPicture() { scaledJpeg_ = QImage(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!view) return;
    const Bitmap& pixels = view->HeldPixels();
    if (pixels.Empty()) return;
    QPainter painter(this);
    if (!view->Stretch()) {
      painter.drawImage(QPoint(0, 0), qt::WrapPixels(pixels));
      return;
    }
    if (width() <= 0 || height() <= 0) return;
    if (view->HeldKind() != ImageView::PictureKind::Jpeg) {
      painter.drawImage(QPoint(0, 0), ScaleToRgb32(pixels, width(), height()));
      return;
    }
    if (scaledJpeg_.size() != size()) scaledJpeg_ = ScaleToRgb32(pixels, width(), height());
    painter.drawImage(QPoint(0, 0), scaledJpeg_);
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

 private:
  QImage scaledJpeg_;
};

}  // namespace

ImageView::ImageView(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(new ImageWidget, true)),
      state_(std::make_unique<State>()) {
  NativeWidget().As<ImageWidget>()->view = this;
}

ImageView::~ImageView() {
  if (auto* w = NativeWidget().As<ImageWidget>()) w->view = nullptr;
}

void ImageView::ForgetScaledPicture() {
  if (auto* widget = NativeWidget().As<ImageWidget>()) widget->ForgetScaledPicture();
}

}  // namespace platform
