#include <QCoreApplication>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QVariant>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gui/qt/native_widget.h"
#include "platform/gui/widget.h"
#include "platform/gui/widget_native.h"

namespace platform {

namespace {
constexpr const char* kPlatformWidgetProperty = "platformWidget";

// Direct native children that belong to other platform widgets.
std::vector<Widget*> PlatformChildren(const QWidget* parent) {
  std::vector<Widget*> children;
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (Widget* w = qt::PlatformWidgetOf(child)) children.push_back(w);
  return children;
}
}  // namespace

Widget* qt::PlatformWidgetOf(const QWidget* w) {
  if (!w) return nullptr;
  return reinterpret_cast<Widget*>(w->property(kPlatformWidgetProperty).value<quintptr>());
}

Widget::Widget(Component* owner, Widget* parent, std::unique_ptr<Native> native)
    : Component(owner), native_(std::move(native)) {
  QWidget* w = native_->widget;
  w->setProperty(kPlatformWidgetProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
  if (parent && parent->native_->widget) w->setParent(parent->native_->widget);
  // A parentless non-window stays hidden: showing it would open a window of its own.
  if (w->parentWidget()) w->setVisible(native_->visible);
}

Widget::~Widget() {
  // Owned widgets go first, while the native tree they live in is still whole.
  DestroyOwnedComponents();
  // Children owned elsewhere must outlive this native widget: Qt would delete them with it.
  if (QWidget* w = native_->widget) {
    for (Widget* child : PlatformChildren(w)) child->native_->widget->setParent(nullptr);
    w->setProperty(kPlatformWidgetProperty, QVariant());
  }
}

void Widget::SetName(const std::string& name) {
  name_ = name;
  if (native_->widget) native_->widget->setObjectName(qt::ToQString(name));
}

void Widget::SetBounds(int left, int top, int width, int height) {
  QWidget* w = native_->widget;
  if (!w) return;
  const QSize before = w->size();
  w->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
  // Qt holds back a hidden widget's resize event until it is shown; layout code reacts at once.
  if (!w->isVisible() && w->size() != before) {
    QResizeEvent resized(w->size(), before);
    QCoreApplication::sendEvent(w, &resized);
  }
}

Rect Widget::Bounds() const {
  if (!native_->widget) return {};
  const QRect g = native_->widget->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

void Widget::SetVisible(bool visible) {
  native_->visible = visible;
  if (native_->widget) native_->widget->setVisible(visible);
}

void Widget::SetClickThrough(bool through) {
  if (native_->widget) native_->widget->setAttribute(Qt::WA_TransparentForMouseEvents, through);
}

void Widget::Invalidate() {
  if (native_->widget) native_->widget->update();
}

void Widget::Repaint() {
  if (native_->widget) native_->widget->repaint();
}

void Widget::SetShowHint(bool show) {
  native_->showHint = show;
  if (native_->widget) native_->widget->setToolTip(show ? qt::ToQString(native_->hint) : QString());
}

void Widget::SetTabOrder(int order) {
  native_->tabOrder = order;
  QWidget* w = native_->widget;
  if (!w || !w->parentWidget()) return;
  // Qt keeps one focus chain; rebuild it among the siblings that have an order.
  const std::vector<Widget*> siblings = InTabOrder(PlatformChildren(w->parentWidget()));
  for (std::size_t i = 1; i < siblings.size(); ++i)
    QWidget::setTabOrder(siblings[i - 1]->native_->widget, siblings[i]->native_->widget);
}

void Widget::SetFocus() {
  if (native_->widget) native_->widget->setFocus(Qt::OtherFocusReason);
}

bool Widget::Focused() const { return native_->widget && native_->widget->hasFocus(); }

Rect Widget::ScreenBounds() const {
  if (!native_->widget) return {};
  const QPoint origin = native_->widget->mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y(), native_->widget->width(), native_->widget->height()};
}

Bitmap Widget::Grab() const {
  QWidget* widget = native_->widget;
  if (!widget) return {};
  QImage image;
  const QWindow* window = widget->window()->windowHandle();
  if (widget->isVisible() && window && window->isExposed()) {
    // On screen: the window's pending paints done, and read back from what the window holds,
    // with nothing painted again (pictures written straight into the window show as written).
    QCoreApplication::sendPostedEvents(widget->window(), QEvent::UpdateRequest);
    const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
    image = widget->screen()
                ->grabWindow(widget->window()->winId(), origin.x(), origin.y(), widget->width(), widget->height())
                .toImage();
  } else {
    image = QImage(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    widget->render(&image);
  }
  image = image.convertToFormat(QImage::Format_RGB888);
  Bitmap result(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(result.MutableScanLine(y), image.constScanLine(y), result.BytesPerLine());
  return result;
}

}  // namespace platform
