#pragma once
// A windowed custom control: a widget with a paint hook, a resize event and a window procedure
// that receives numbered messages. Messages can be posted from any thread; each reaches the
// window procedure on the GUI thread, in order. The procedure can be replaced (subclassing).
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/gui/widget.h"

namespace platform {

struct Message {
  unsigned Number = 0;
  std::intptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

class CustomControl : public Widget {
 public:
  CustomControl(Component* owner, Widget* parent);
  ~CustomControl() override;

  using WindowProcedure = std::function<void(Message&)>;
  // Replaces the window procedure; an empty procedure gives the normal one back.
  void SetWindowProc(WindowProcedure procedure);
  // The normal procedure (what a replacement calls for messages it does not handle).
  void DefaultWindowProc(Message& message);

  // False once the window is being destroyed.
  bool WindowExists() const;
  // Thread-safe. Queues the message for the window procedure; returns false (and drops it)
  // when the window no longer exists. A WindowHandle may outlive the control.
  bool PostMessage(unsigned number, std::intptr_t wParam = 0, std::intptr_t lParam = 0);

  class WindowHandle;  // thread-safe reference for posting; see PostHandle()
  std::shared_ptr<WindowHandle> PostHandle() const;
  // Posts through a handle; false when its window is gone.
  static bool PostMessage(const std::shared_ptr<WindowHandle>& handle, unsigned number,
                          std::intptr_t wParam = 0, std::intptr_t lParam = 0);

  // Called after every change of size.
  std::function<void()> OnResize;

 protected:
  // The paint hook: called whenever the control's own surface is painted.
  virtual void Paint() {}

 private:
  struct State;  // the toolkit's side: its window and what it reports
  // Runs the window procedure, or the normal one, for a message that reached the window.
  void Deliver(Message& message);
  WindowProcedure procedure_;
  std::shared_ptr<WindowHandle> handle_;
  std::unique_ptr<State> state_;
};

}  // namespace platform
