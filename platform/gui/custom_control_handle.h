#pragma once
// Inside the platform layer: the custom control's posting handle, shared between the control and
// posting threads. Cleared under the lock before the native window goes, so a post either
// reaches a live window or is refused. Each backend hands the messages to its window.
#include <mutex>

#include "platform/gui/custom_control.h"

namespace platform {

class CustomControl::WindowHandle {
 public:
  virtual ~WindowHandle() = default;

  bool Post(const Message& message) {
    std::lock_guard lock(mutex_);
    return exists_ && Queue(message);
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    exists_ = false;
    Cleared();
  }

  bool Exists() {
    std::lock_guard lock(mutex_);
    return exists_;
  }

 protected:
  // Hands the message to the window; called under the lock while the window exists.
  virtual bool Queue(const Message& message) = 0;
  // Drops what the backend still holds for the window; called under the lock.
  virtual void Cleared() {}

  std::mutex mutex_;

 private:
  bool exists_ = true;
};

}  // namespace platform
