#include "platform/stop_request.h"

#include <csignal>

namespace platform {

namespace {
volatile std::sig_atomic_t requested = 0;

extern "C" void NoteStopRequest(int signalNumber) { requested = signalNumber; }
}  // namespace

void CatchStopRequests() {
  struct sigaction action{};
  action.sa_handler = NoteStopRequest;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopRequested() { return requested; }

}  // namespace platform
