#include "platform/core/stop_request.h"

#include <csignal>

namespace platform {

namespace {
volatile std::sig_atomic_t requested = 0;

extern "C" void NoteStopRequest(int signalNumber) {
  requested = signalNumber;
  std::signal(signalNumber, NoteStopRequest);  // where a handler is reset once it ran
}
}  // namespace

void CatchStopRequests() {
  std::signal(SIGINT, NoteStopRequest);
  std::signal(SIGTERM, NoteStopRequest);
#ifdef SIGBREAK  // Ctrl+Break on a Windows console, which would otherwise end the process at once
  std::signal(SIGBREAK, NoteStopRequest);
#endif
}

int StopRequested() { return requested; }

}  // namespace platform
