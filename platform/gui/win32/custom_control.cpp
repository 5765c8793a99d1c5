#include "platform/gui/win32/native_window.h"

#include <deque>

#include "platform/gui/custom_control.h"
#include "platform/gui/custom_control_handle.h"

// Each posted message becomes one window message of the layer's own, so it keeps its place among
// everything else posted to the GUI thread; its number and parameters wait in the handle's
// queue, which is emptied when the window goes, so nothing posted before reaches a dead control.

namespace platform {

namespace {
constexpr UINT kPostedMessage = WM_APP + 2;

class QueuedHandle final : public CustomControl::WindowHandle {
 public:
  explicit QueuedHandle(HWND window) : window_(window) {}

  bool TakeNext(Message& message) {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return false;  // emptied when the window went
    message = pending_.front();
    pending_.pop_front();
    return true;
  }

 private:
  bool Queue(const Message& message) override {
    pending_.push_back(message);
    if (::PostMessageA(window_, kPostedMessage, 0, 0)) return true;
    pending_.pop_back();  // the thread's message queue is full
    return false;
  }

  void Cleared() override { pending_.clear(); }

  HWND window_;
  std::deque<Message> pending_;
};
}  // namespace

struct CustomControl::State final : win32::WindowEvents {
  explicit State(CustomControl& owner) : control(owner) {}

  // The control's own surface shows the button face behind whatever the paint hook draws.
  void PaintTo(HDC dc) override {
    RECT client;
    GetClientRect(control.NativeWidget().window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    control.Paint();
  }

  bool HandleMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) override {
    switch (message) {
      case kPostedMessage: {
        Message posted;
        if (static_cast<QueuedHandle&>(*control.handle_).TakeNext(posted)) control.Deliver(posted);
        result = 0;
        return true;
      }
      case WM_SIZE: {
        const Size size{LOWORD(lParam), HIWORD(lParam)};
        if (size == reportedSize) return false;
        reportedSize = size;
        if (control.OnResize) control.OnResize();
        return false;
      }
      default: return false;
    }
  }

  CustomControl& control;
  Size reportedSize{-1, -1};
};

CustomControl::CustomControl(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(win32::CreateOwnWindow(WS_CHILD, nullptr), true)),
      state_(std::make_unique<State>(*this)) {
  win32::SetWindowEvents(NativeWidget().window, state_.get());
  handle_ = std::make_shared<QueuedHandle>(NativeWidget().window);
}

CustomControl::~CustomControl() {
  handle_->Clear();
  win32::SetWindowEvents(NativeWidget().window, nullptr);
}

}  // namespace platform
