#pragma once
// IObjectSafety: the control is safe for untrusted callers and untrusted data on every
// interface it has, with one set of enabled options shared by all of them.
#include <cstdint>

#include "activex/guid.h"
#include "activex/hresult.h"

namespace automation {

class ObjectSafety {
 public:
  static constexpr std::uint32_t kSupported =
      kINTERFACESAFE_FOR_UNTRUSTED_CALLER | kINTERFACESAFE_FOR_UNTRUSTED_DATA;

  // Either pointer null: kE_POINTER. An interface the object lacks: both 0, kE_NOINTERFACE.
  HRESULT GetInterfaceSafetyOptions(const Guid& iid, std::uint32_t* supported, std::uint32_t* enabled) const;
  // The mask's bits take their values from enabled; a bit outside kSupported: kE_FAIL.
  HRESULT SetInterfaceSafetyOptions(const Guid& iid, std::uint32_t mask, std::uint32_t enabled);

 private:
  std::uint32_t enabled_ = 0;
};

}  // namespace automation
