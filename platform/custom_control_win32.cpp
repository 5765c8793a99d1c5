#include "platform/win32/native_window.h"

#include <deque>
#include <mutex>

#include "platform/custom_control.h"

// Each posted message becomes one window message of the layer's own, so it keeps its place among
// everything else posted to the GUI thread; its number and parameters wait in the handle's
// queue, which is emptied when the window goes, so nothing posted before reaches a dead control.

namespace platform {

namespace {
constexpr UINT kPostedMessage = WM_APP + 2;
}  // namespace

class CustomControl::WindowHandle {
 public:
  explicit WindowHandle(HWND window) : window_(window) {}

  bool Post(const Message& message) {
    std::lock_guard lock(mutex_);
    if (!window_) return false;
    pending_.push_back(message);
    if (::PostMessageA(window_, kPostedMessage, 0, 0)) return true;
    pending_.pop_back();  // the thread's message queue is full
    return false;
  }

  bool TakeNext(Message& message) {
    std::lock_guard lock(mutex_);
    if (!window_ || pending_.empty()) return false;
    message = pending_.front();
    pending_.pop_front();
    return true;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    window_ = nullptr;
    pending_.clear();
  }

  bool Exists() {
    std::lock_guard lock(mutex_);
    return window_ != nullptr;
  }

 private:
  std::mutex mutex_;
  HWND window_;
  std::deque<Message> pending_;
};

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
        if (handle->TakeNext(posted)) Deliver(posted);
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

  void Deliver(Message& message) {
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
  Size reportedSize{-1, -1};
};

CustomControl::CustomControl(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(win32::CreateOwnWindow(WS_CHILD, nullptr), true)),
      state_(std::make_unique<State>(*this)) {
  win32::SetWindowEvents(NativeWidget().window, state_.get());
  state_->handle = std::make_shared<WindowHandle>(NativeWidget().window);
}

CustomControl::~CustomControl() {
  state_->handle->Clear();
  win32::SetWindowEvents(NativeWidget().window, nullptr);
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
