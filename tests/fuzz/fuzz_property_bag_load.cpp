// Property-bag loading of the control from an arbitrary page's <object> element. Invariants:
// the load ends with S_OK or E_FAIL, never anything else, and what it applied is stable: the
// control's saved bag, loaded into a fresh control, saves as the same bag again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "activex/kesh_srv_push_x_impl.h"
#include "activex/object_element.h"
#include "activex/property_map.h"
#include "platform/core/application.h"
#include "tests/fuzz/fuzz_invariant.h"

namespace {

using namespace automation;

MemoryPropertyBag Saved(TKeshSrvPushXImpl& object) {
  MemoryPropertyBag bag;
  FUZZ_REQUIRE(SaveToPropertyBag(object, object.ControlExtent(), &bag) == kS_OK);
  return bag;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Kept for the life of the process: Qt cannot be torn down after exit has begun.
  static const auto* application = new platform::Application(*argc, *argv);
  return application ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const PageReadResult read = ReadControlObject(page);
  if (!read.Object) return 0;
  MemoryPropertyBag bag = read.Object->Bag();
  TKeshSrvPushXImpl object;
  const HRESULT loaded = LoadFromPropertyBag(object, object.ControlExtent(), &bag, nullptr);
  FUZZ_REQUIRE(loaded == kS_OK || loaded == kE_FAIL);

  MemoryPropertyBag saved = Saved(object);
  TKeshSrvPushXImpl again;
  FUZZ_REQUIRE(LoadFromPropertyBag(again, again.ControlExtent(), &saved, nullptr) == kS_OK);
  FUZZ_REQUIRE(Saved(again).Items() == saved.Items());
  return 0;
}
