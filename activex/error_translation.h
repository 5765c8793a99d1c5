#pragma once
// The edge where the system's errors become COM's: a failure inside a member turns into
// DISP_E_EXCEPTION with error information, whose code (EXCEPINFO's scode) says what kind of
// failure it was and whose description is the error's message.
#include <exception>

#include "activex/hresult.h"

namespace automation {

// The HRESULT that names the kind of failure: E_OUTOFMEMORY for a refused allocation,
// E_FAIL where nothing more specific applies.
HRESULT HResultOfFailure(const std::exception& failure);

// Sets the thread's error information for the failure and returns kDISP_E_EXCEPTION.
HRESULT RaiseFailure(const std::exception& failure);

}  // namespace automation
