#pragma once
// Inside the platform layer: the system's own debug channel, beside the configured sink.
#include <string_view>

namespace platform {

// True when the system has a debug channel that takes every line.
bool SystemDebugChannel();
// Writes one line (without its line end) to that channel.
void WriteSystemDebugLine(std::string_view line);

}  // namespace platform
