#include <QCoreApplication>
#include <QEvent>
#include <QWidget>


#include "platform/gui/custom_control.h"
#include "platform/gui/custom_control_handle.h"
#include "platform/gui/qt/native_widget.h"

namespace platform {

namespace {
const QEvent::Type kMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct MessageEvent : QEvent {
  explicit MessageEvent(const Message& posted) : QEvent(kMessageEvent), message(posted) {}
  Message message;
};

// What the native window reports to its control.
struct ControlEvents {
  virtual void Paint() = 0;
  virtual void Resized() = 0;
  virtual void Deliver(Message& message) = 0;

 protected:
  ~ControlEvents() = default;
};

class ControlWidget : public QWidget {
 public:
  ControlEvents* events = nullptr;  // null once the control is being destroyed

 protected:
  bool event(QEvent* e) override {
    if (e->type() != kMessageEvent) return QWidget::event(e);
    if (events) events->Deliver(static_cast<MessageEvent*>(e)->message);
    return true;
  }
  void paintEvent(QPaintEvent*) override {
    if (events) events->Paint();
  }
  // Qt may report one size twice (a hidden widget's held-back event arrives on showing).
  void resizeEvent(QResizeEvent*) override {
    if (size() == reportedSize) return;
    reportedSize = size();
    if (events) events->Resized();
  }

 private:
  QSize reportedSize{-1, -1};
};

// Posts as events of the window; Qt discards a deleted receiver's pending events.
class EventHandle final : public CustomControl::WindowHandle {
 public:
  explicit EventHandle(QWidget* window) : window_(window) {}

 private:
  bool Queue(const Message& message) override {
    QCoreApplication::postEvent(window_, new MessageEvent(message));
    return true;
  }

  QWidget* window_;
};
}  // namespace

struct CustomControl::State final : ControlEvents {
  explicit State(CustomControl& owner) : control(owner) {}

  void Paint() override { control.Paint(); }
  void Resized() override {
    if (control.OnResize) control.OnResize();
  }
  void Deliver(Message& message) override {
    control.Deliver(message);
  }

  CustomControl& control;
};

CustomControl::CustomControl(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(new ControlWidget, true)),
      state_(std::make_unique<State>(*this)) {
  auto* window = NativeWidget().As<ControlWidget>();
  window->events = state_.get();
  handle_ = std::make_shared<EventHandle>(window);
}

CustomControl::~CustomControl() {
  handle_->Clear();
  if (auto* window = NativeWidget().As<ControlWidget>()) window->events = nullptr;
}

}  // namespace platform
