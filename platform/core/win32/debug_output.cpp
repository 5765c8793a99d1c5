#include <windows.h>

#include <string>

#include "platform/core/system_debug_output.h"

// Every line goes to OutputDebugStringA, where a debugger or a debug viewer reads it.

namespace platform {

bool SystemDebugChannel() { return true; }

void WriteSystemDebugLine(std::string_view line) {
  OutputDebugStringA(std::string(line).c_str());
}

}  // namespace platform
