#include "platform/core/system_debug_output.h"

// Linux has no debugger channel for a process's trace lines: they go to the sink only.

namespace platform {

bool SystemDebugChannel() { return false; }

void WriteSystemDebugLine(std::string_view) {}

}  // namespace platform
