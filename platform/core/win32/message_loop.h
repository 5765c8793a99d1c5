#pragma once
// The GUI thread's message loop, shared by the application's Run(), ProcessEvents() and the
// modal loops of forms.
#include "platform/core/win32/windows_api.h"

namespace platform::win32 {

// The window property that holds a window's platform widget (the gui library sets it); the loop
// gives the dialog keys to a top-level window that has it.
constexpr const char* kWidgetProperty = "PushcamWidget";

// Translates and dispatches one message; keyboard navigation of forms included.
void DispatchOneMessage(MSG& message);

// Waits up to maxWaitMs for a message, then dispatches what is waiting (bounded, so a thread
// that posts without pause cannot keep the caller here).
void PumpMessages(int maxWaitMs);

// True once Application::Quit() was called inside Run() and that loop has not ended yet.
bool QuitRequested();

}  // namespace platform::win32
