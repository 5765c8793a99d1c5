#include <QBackingStore>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <vector>

#include "platform/gui/image_view.h"
#include "platform/gui/image_view_state.h"
#include "platform/gui/popup_menu.h"
#include "platform/gui/qt/native_widget.h"
#include "platform/media/nearest_scale.h"
#include "platform/media/screen_image.h"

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

// A window's backing store that the view can write into: a plain 32-bit image of whole pixels,
// not shared (bits() of a shared image would detach it from the pixels the window shows).
QImage* WritableWindowImage(QPaintDevice* device) {
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  if ((image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) ||
      image->devicePixelRatio() != 1.0 || !image->isDetached())
    return nullptr;
  return image;
}

// Scales the picture to `target` of the window's image, writing only the pixels within `region`.
void ScaleIntoWindowImage(const ScreenImage& picture, QImage& image, const QRect& target, const QRegion& region) {
  const SourceRows source{picture.Pixels(), picture.Width(), picture.Width(), picture.Height()};
  const TargetRows window{reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4};
  for (const QRect& part : region & target & image.rect())
    ScaleNearest(source, window, {target.x(), target.y(), target.width(), target.height()},
                 {part.x(), part.y(), part.width(), part.height()});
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

  // Writes the held picture, decoded for the pane, straight into the window's backing store and
  // shows it, without the toolkit's repaint, which walks the pane's siblings and sends a paint
  // event for every picture. Only where the pane's pixels are its own (see OwnAreaInWindow), in
  // a window on screen of whole pixels. False where it cannot: the caller repaints.
  bool WriteHeldPicture() {
    const JpegPicture* jpeg = JpegToStretch();
    if (!jpeg || jpeg->ScreenPixels().Empty() || !isVisible() || !updatesEnabled()) return false;
    QWidget* top = window();
    QWindow* handle = top->windowHandle();
    QBackingStore* store = top->backingStore();
    if (!handle || !handle->isExposed() || !store) return false;
    if (testAttribute(Qt::WA_NativeWindow) || nativeParentWidget() != top) return false;
    QRect area;
    if (!OwnAreaInWindow(area) || !QRect(QPoint(), store->size()).contains(area)) return false;
    const QRegion region(area);
    store->beginPaint(region);
    QImage* image = WritableWindowImage(store->paintDevice());
    if (image) ScaleIntoWindowImage(jpeg->ScreenPixels(), *image, area, region);
    store->endPaint();
    if (!image) return false;
    store->flush(region, handle);
    return true;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!view) return;
    const JpegPicture* jpeg = JpegToStretch();
    if (jpeg && !jpeg->ScreenPixels().Empty() && WriteIntoBackingStore(event->region(), jpeg->ScreenPixels())) {
      ++state->writes.PaintedIntoStore;
      return;
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (jpeg) {
      ++state->writes.PaintedByToolkit;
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
    QImage* image = WritableWindowImage(redirected(&offset));
    if (!image) return false;
    ScaleIntoWindowImage(picture, *image, rect().translated(-offset), region.translated(-offset));
    return true;
  }

  // The held JPEG picture, where it is stretched over an area of some size; else null.
  const JpegPicture* JpegToStretch() const {
    if (!view || !view->Stretch() || width() <= 0 || height() <= 0) return nullptr;
    const JpegPicture* jpeg = view->HeldJpeg();
    return jpeg && !jpeg->Empty() ? jpeg : nullptr;
  }

  // The widget's rectangle in the window's coordinates, if no other widget paints there: it has
  // no child shown, lies wholly inside each parent, and no sibling of it or of a parent stacked
  // above it overlaps it.
  bool OwnAreaInWindow(QRect& area) const {
    for (const QObject* child : children())
      if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isHidden()) return false;
    area = rect();
    for (const QWidget* w = this; !w->isWindow(); w = w->parentWidget()) {
      const QWidget* parent = w->parentWidget();
      area.translate(w->pos());
      if (!parent->rect().contains(area)) return false;
      const QObjectList& siblings = parent->children();
      for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
        if (!siblings[i]->isWidgetType()) continue;
        const auto* sibling = static_cast<const QWidget*>(siblings[i]);
        if (!sibling->isHidden() && !sibling->isWindow() && sibling->geometry().intersects(area)) return false;
      }
    }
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

void ImageView::PaintNewPicture() {
  auto* widget = NativeWidget().As<ImageWidget>();
  if (widget && widget->WriteHeldPicture())
    ++state_->writes.Straight;
  else
    Repaint();
}

bool ImageView::WritesIntoBackingStore() { return true; }

void ImageView::ForgetScaledPicture() {
  if (auto* widget = NativeWidget().As<ImageWidget>()) widget->ForgetScaledPicture();
}

}  // namespace platform
