#include "activex/error_translation.h"

#include <new>

#include "activex/kesh_srv_push_x_impl.h"
#include "activex/wide_text.h"
#include "platform/core/error.h"

namespace automation {

namespace {

HRESULT HResultOfCode(platform::ErrorCode code) {
  switch (code) {
    case platform::ErrorCode::InvalidArgument: return kE_INVALIDARG;
    case platform::ErrorCode::OutOfMemory: return kE_OUTOFMEMORY;
    case platform::ErrorCode::ConnectFailed: return kHRESULT_WSAECONNREFUSED;
    case platform::ErrorCode::NotConnected: return kHRESULT_WSAENOTCONN;
    case platform::ErrorCode::SendFailed: return kHRESULT_ERROR_WRITE_FAULT;
    case platform::ErrorCode::ReceiveFailed: return kHRESULT_ERROR_READ_FAULT;
    case platform::ErrorCode::PeerRefused: return kE_ACCESSDENIED;
    case platform::ErrorCode::FileFailed: return kHRESULT_ERROR_CANNOT_MAKE;
    case platform::ErrorCode::Failed:
    case platform::ErrorCode::EncodeFailed: break;
  }
  return kE_FAIL;
}

}  // namespace

HRESULT HResultOfFailure(const std::exception& failure) {
  if (const auto* error = dynamic_cast<const platform::Error*>(&failure)) return HResultOfCode(error->Code());
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return kE_OUTOFMEMORY;
  return kE_FAIL;
}

HRESULT RaiseFailure(const std::exception& failure) {
  const bool allocation = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
  return RaiseAutomationError(allocation ? u"Out of memory" : Utf8ToWide(failure.what()), HResultOfFailure(failure));
}

}  // namespace automation
