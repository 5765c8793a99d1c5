#pragma once
// HRESULTs as people read them in a report: the code in hexadecimal and, where known, its name.
#include <string>

#include "activex/error_info.h"
#include "activex/hresult.h"

namespace automation {

// "0x80020009 DISP_E_EXCEPTION", "0x00000000 S_OK", "0x8000FFFF" for an unnamed code.
std::string HResultText(HRESULT result);

// A failed call: its HRESULT and, after DISP_E_EXCEPTION, ": " and the error description.
std::string DescribeFailure(HRESULT result, const ExceptionInfo& exception);

}  // namespace automation
