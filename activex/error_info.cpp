#include "activex/error_info.h"

namespace automation {

namespace {
thread_local std::optional<ErrorInfo> threadErrorInfo;
}

void SetThreadErrorInfo(ErrorInfo info) { threadErrorInfo = std::move(info); }

std::optional<ErrorInfo> TakeThreadErrorInfo() {
  std::optional<ErrorInfo> info = std::move(threadErrorInfo);
  threadErrorInfo.reset();
  return info;
}

void ClearThreadErrorInfo() { threadErrorInfo.reset(); }

}  // namespace automation
