#include "activex/error_translation.h"

#include <new>

#include "activex/kesh_srv_push_x_impl.h"
#include "activex/wide_text.h"

namespace automation {

HRESULT HResultOfFailure(const std::exception& failure) {
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return kE_OUTOFMEMORY;
  return kE_FAIL;
}

HRESULT RaiseFailure(const std::exception& failure) {
  const HRESULT code = HResultOfFailure(failure);
  const std::u16string description = code == kE_OUTOFMEMORY ? u"Out of memory" : Utf8ToWide(failure.what());
  return RaiseAutomationError(description, code);
}

}  // namespace automation
