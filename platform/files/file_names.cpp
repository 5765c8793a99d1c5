#include "platform/files/file_names.h"

namespace platform {

std::string WithExtension(const std::string& name, const std::string& extension) {
  const std::size_t separator = name.find_last_of("/\\");
  const std::size_t componentStart = separator == std::string::npos ? 0 : separator + 1;
  const std::size_t dot = name.rfind('.');
  const bool dotInComponent = dot != std::string::npos && dot >= componentStart;
  return (dotInComponent ? name.substr(0, dot) : name) + extension;
}

}  // namespace platform
