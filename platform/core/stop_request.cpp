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
}

int StopRequested() { return requested; }

}  // namespace platform
