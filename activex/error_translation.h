#pragma once
// The edge where the system's errors become COM's: a failure inside a member turns into
// DISP_E_EXCEPTION with error information, whose code (EXCEPINFO's scode) says what kind of
// failure it was and whose description is the error's message.
#include <exception>

#include "activex/hresult.h"

namespace automation {

// The HRESULT that names the kind of failure, from platform::Error's code: E_INVALIDARG,
// E_OUTOFMEMORY (also for std::bad_alloc), the Windows Sockets codes for connection failures,
// the write, read and file-creation faults, E_ACCESSDENIED for a peer's refusal, and E_FAIL
// where nothing more specific applies.
HRESULT HResultOfFailure(const std::exception& failure);

// Sets the thread's error information for the failure and returns kDISP_E_EXCEPTION.
HRESULT RaiseFailure(const std::exception& failure);

}  // namespace automation
