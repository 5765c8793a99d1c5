#include "activex/object_safety.h"

#include "activex/object_interfaces.h"

namespace automation {

HRESULT ObjectSafety::GetInterfaceSafetyOptions(const Guid& iid, std::uint32_t* supported,
                                                std::uint32_t* enabled) const {
  if (!supported || !enabled) return kE_POINTER;
  if (!ObjectAnswersTo(iid)) {
    *supported = 0;
    *enabled = 0;
    return kE_NOINTERFACE;
  }
  *supported = kSupported;
  *enabled = enabled_;
  return kS_OK;
}

HRESULT ObjectSafety::SetInterfaceSafetyOptions(const Guid& iid, std::uint32_t mask, std::uint32_t enabled) {
  if (!ObjectAnswersTo(iid)) return kE_NOINTERFACE;
  if (mask & ~kSupported) return kE_FAIL;
  enabled_ = (enabled_ & ~mask) | (mask & enabled);
  return kS_OK;
}

}  // namespace automation
