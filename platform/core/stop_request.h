#pragma once
// A request from outside the program to end its run: SIGINT and SIGTERM (Ctrl+C, kill); on a
// Windows console Ctrl+C and Ctrl+Break, which the C library raises as SIGINT and SIGBREAK.
// The program polls for it and ends as it would at the end of a timed run.
namespace platform {

// From now on the two signals only set the request instead of ending the process.
void CatchStopRequests();
// The signal number that asked for the end, or 0 while none did.
int StopRequested();

}  // namespace platform
