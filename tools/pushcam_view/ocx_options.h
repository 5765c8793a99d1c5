#pragma once
// What pushcam-view --ocx can do with the command line: the registered control is reached
// through its automation interface only, so every property option becomes a put on it, and
// --page, --size, --seconds, --screenshot and --report are the container's own. The options
// that need the program's own control (the demo unit, a script, saving, tracing, the
// credentials answer, the hosts table, the read timeout) are refused, not left unused.
#include <string>

struct ViewOptions;

// The refusal naming the options --ocx cannot take, or empty.
std::string OcxRefusal(const ViewOptions& options);
