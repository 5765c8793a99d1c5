#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "platform/image_view.h"
#include "platform/image_view_state.h"
#include "platform/nearest_scale.h"
#include "platform/popup_menu.h"
#include "platform/qt/native_widget.h"
#include "platform/screen_image.h"

namespace platform {

namespace {
// Nearest-neighbour scaling straight from the 24-bit pixels into the 32-bit form the window
// system paints without conversion: one pass over the destination only.
ScreenImage ScaleToScreen(const Bitmap& source, int width, int height) {
  ScreenImage scaled = ScreenImage::Uninitialised(width, height);
  std::vector<int> sourceOffset(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) sourceOffset[std::size_t(x)] = NearestSource(x, width, source.Width()) * 3;
  std::uint32_t* out = scaled.MutablePixels();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = source.ScanLine(NearestSource(y, height, source.Height()));
    for (int x = 0; x < width; ++x, ++out) {
      const std::uint8_t* pixel = row + sourceOffset[std::size_t(x)];
      *out = 0xFF000000u | MakeColor(pixel[0], pixel[1], pixel[2]);
    }
  }
  return scaled;
}

// A view of the image's pixels as a QImage: no copy, valid while the image lives.
QImage WrapScreenImage(const ScreenImage& image) {
  return QImage(reinterpret_cast<const uchar*>(image.Pixels()), image.Width(), image.Height(), image.BytesPerLine(),
                QImage::Format_RGB32);
}

class ImageWidget : public QWidget {
 public:
  ImageWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }

  ImageView* view = nullptr;  // null once the view is being destroyed
  ImageView::State* state = nullptr;
  // A JPEG picture's pixels never change while it is held: a form scaled here (a picture decoded
  // whole) is kept until the view gets another picture or another size.
  void ForgetScaledPicture() { scaledJpeg_ = ScreenImage(); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!view) return;
    const JpegPicture* jpeg = view->Stretch() && width() > 0 && height() > 0 ? view->HeldJpeg() : nullptr;
    if (jpeg && jpeg->Empty()) jpeg = nullptr;
    if (jpeg && !jpeg->ScreenPixels().Empty() && WriteIntoBackingStore(event->region(), jpeg->ScreenPixels()))
      return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (jpeg) {
      PaintJpeg(painter, *jpeg);
      return;
    }
    const Bitmap& pixels = view->HeldPixels();
    if (pixels.Empty()) {
      painter.fillRect(rect(), palette().window());
      return;
    }
    if (!view->Stretch()) {
      painter.fillRect(rect(), palette().window());
      painter.drawImage(QPoint(0, 0), qt::WrapPixels(pixels));
      return;
    }
    if (width() <= 0 || height() <= 0) return;
    painter.drawImage(QPoint(0, 0), WrapScreenImage(ScaleToScreen(pixels, width(), height())));
  }
  void resizeEvent(QResizeEvent* e) override {
    if (state) state->NoteAreaSize(e->size().width(), e->size().height());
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
  // Pixels decoded for the pane, where the window's backing store cannot take them directly (a
  // render into another device), are drawn stretched; a picture decoded whole is scaled here
  // once for the widget's size.
  void PaintJpeg(QPainter& painter, const JpegPicture& jpeg) {
    if (const ScreenImage& decoded = jpeg.ScreenPixels(); !decoded.Empty()) {
      painter.drawImage(rect(), WrapScreenImage(decoded));
      return;
    }
    if (scaledJpeg_.Size() != Size{width(), height()}) scaledJpeg_ = ScaleToScreen(jpeg.Decoded(), width(), height());
    painter.drawImage(QPoint(0, 0), WrapScreenImage(scaledJpeg_));
  }

  // While the toolkit paints the window, the widget's paint is redirected into the window's
  // backing store, a plain 32-bit image in both the offscreen and the X11 platform. There the
  // picture is scaled straight in, at the widget's offset of whole pixels and within the event's
  // region (panes above this one keep their pixels), without opening a painter: no toolkit blit
  // that reads every target line before writing it, no painter set up for every picture.
  // False for any other device: the caller paints.
  bool WriteIntoBackingStore(const QRegion& region, const ScreenImage& picture) {
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (!device || device->devType() != QInternal::Image) return false;
    auto* image = static_cast<QImage*>(device);
    // bits() of a shared image would detach it from the buffer the window shows.
    if ((image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) ||
        image->devicePixelRatio() != 1.0 || !image->isDetached())
      return false;
    const QRect target = rect().translated(-offset);
    const SourceRows source{picture.Pixels(), picture.Width(), picture.Width(), picture.Height()};
    const TargetRows window{reinterpret_cast<std::uint32_t*>(image->bits()), image->bytesPerLine() / 4};
    for (const QRect& part : region.translated(-offset) & target & image->rect())
      ScaleNearest(source, window, {target.x(), target.y(), target.width(), target.height()},
                   {part.x(), part.y(), part.width(), part.height()});
    return true;
  }

  ScreenImage scaledJpeg_;
};

}  // namespace

ImageView::ImageView(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(new ImageWidget, true)),
      state_(std::make_unique<State>()) {
  auto* widget = NativeWidget().As<ImageWidget>();
  widget->view = this;
  widget->state = state_.get();
}

ImageView::~ImageView() {
  if (auto* w = NativeWidget().As<ImageWidget>()) {
    w->view = nullptr;
    w->state = nullptr;
  }
}

void ImageView::ForgetScaledPicture() {
  if (auto* widget = NativeWidget().As<ImageWidget>()) widget->ForgetScaledPicture();
}

}  // namespace platform
