#pragma once
// The one exception type of the platform layer: an operation failed and Message says why
// in words fit for a log line or a message box.
#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

}  // namespace platform
