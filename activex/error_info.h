#pragma once
// COM error information: what a failed member leaves for its caller on the calling thread,
// and the exception record a late-bound Invoke fills from it.
#include <optional>
#include <string>

#include "activex/guid.h"
#include "activex/hresult.h"

namespace automation {

struct ErrorInfo {
  std::u16string Description;
  Guid Interface;
  std::u16string Source;
  HRESULT Code = kE_FAIL;  // what kind of failure: EXCEPINFO's scode
};

// The thread's error information, as SetErrorInfo and GetErrorInfo keep it: taking it clears it.
void SetThreadErrorInfo(ErrorInfo info);
std::optional<ErrorInfo> TakeThreadErrorInfo();
void ClearThreadErrorInfo();

// EXCEPINFO's fields that the dispatcher fills from the error information.
struct ExceptionInfo {
  std::u16string Description;
  std::u16string Source;
  HRESULT Code = kS_OK;  // scode
};

}  // namespace automation
