#include "platform/gui/custom_control.h"

#include "platform/gui/custom_control_handle.h"

// The toolkit-neutral members; each backend holds the window and its handle.

namespace platform {

void CustomControl::SetWindowProc(WindowProcedure procedure) { procedure_ = std::move(procedure); }

// Numbered messages have no built-in meaning here: the normal procedure leaves them unanswered.
void CustomControl::DefaultWindowProc(Message& message) { message.Result = 0; }

void CustomControl::Deliver(Message& message) {
  // A copy: the procedure may replace itself while it runs.
  if (WindowProcedure current = procedure_) {
    current(message);
  } else {
    DefaultWindowProc(message);
  }
}

bool CustomControl::WindowExists() const { return handle_->Exists(); }

bool CustomControl::PostMessage(unsigned number, std::intptr_t wParam, std::intptr_t lParam) {
  return PostMessage(handle_, number, wParam, lParam);
}

std::shared_ptr<CustomControl::WindowHandle> CustomControl::PostHandle() const { return handle_; }

bool CustomControl::PostMessage(const std::shared_ptr<WindowHandle>& handle, unsigned number,
                                std::intptr_t wParam, std::intptr_t lParam) {
  Message message;
  message.Number = number;
  message.WParam = wParam;
  message.LParam = lParam;
  return handle && handle->Post(message);
}

}  // namespace platform
