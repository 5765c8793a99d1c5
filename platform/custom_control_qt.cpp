#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <mutex>

#include "platform/custom_control.h"
#include "platform/qt/native_widget.h"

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
}  // namespace

// Shared between the control and posting threads. Cleared under the lock before the native
// window goes, so a post either reaches a live window (Qt discards a deleted receiver's pending
// events) or is refused.
class CustomControl::WindowHandle {
 public:
  explicit WindowHandle(QWidget* window) : window_(window) {}

  bool Post(const Message& message) {
    std::lock_guard lock(mutex_);
    if (!window_) return false;
    QCoreApplication::postEvent(window_, new MessageEvent(message));
    return true;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    window_ = nullptr;
  }

  bool Exists() {
    std::lock_guard lock(mutex_);
    return window_ != nullptr;
  }

 private:
  std::mutex mutex_;
  QWidget* window_;
};

struct CustomControl::State final : ControlEvents {
  explicit State(CustomControl& owner) : control(owner) {}

  void Paint() override { control.Paint(); }
  void Resized() override {
    if (control.OnResize) control.OnResize();
  }
  void Deliver(Message& message) override {
    // A copy: the procedure may replace itself while it runs.
    if (WindowProcedure current = procedure) {
      current(message);
    } else {
      control.DefaultWindowProc(message);
    }
  }

  CustomControl& control;
  WindowProcedure procedure;
  std::shared_ptr<WindowHandle> handle;
};

CustomControl::CustomControl(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(new ControlWidget, true)),
      state_(std::make_unique<State>(*this)) {
  auto* window = NativeWidget().As<ControlWidget>();
  window->events = state_.get();
  state_->handle = std::make_shared<WindowHandle>(window);
}

CustomControl::~CustomControl() {
  state_->handle->Clear();
  if (auto* window = NativeWidget().As<ControlWidget>()) window->events = nullptr;
}

void CustomControl::SetWindowProc(WindowProcedure procedure) { state_->procedure = std::move(procedure); }

// Numbered messages have no built-in meaning here: the normal procedure leaves them unanswered.
void CustomControl::DefaultWindowProc(Message& message) { message.Result = 0; }

bool CustomControl::WindowExists() const { return state_->handle->Exists(); }

bool CustomControl::PostMessage(unsigned number, std::intptr_t wParam, std::intptr_t lParam) {
  return PostMessage(state_->handle, number, wParam, lParam);
}

std::shared_ptr<CustomControl::WindowHandle> CustomControl::PostHandle() const { return state_->handle; }

bool CustomControl::PostMessage(const std::shared_ptr<WindowHandle>& handle, unsigned number,
                                std::intptr_t wParam, std::intptr_t lParam) {
  Message message;
  message.Number = number;
  message.WParam = wParam;
  message.LParam = lParam;
  return handle && handle->Post(message);
}

}  // namespace platform
