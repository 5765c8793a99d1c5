// The <object> element reader on arbitrary page text. Invariants: an element it finds has the
// control's class id and named <param>s, and the element written from its bag reads back as
// the same items wherever the values are valid text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "activex/object_element.h"
#include "activex/wide_text.h"
#include "tests/fuzz/fuzz_invariant.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const automation::PageReadResult read = automation::ReadControlObject(page);
  if (!read.Object) {
    FUZZ_REQUIRE(!read.Error.empty());
    return 0;
  }
  for (const auto& [name, value] : read.Object->Params) {
    FUZZ_REQUIRE(!name.empty());
    // Only text that survives UTF-8 unchanged can come back unchanged.
    if (automation::WideToUtf8(automation::Utf8ToWide(name)) != name ||
        automation::WideToUtf8(automation::Utf8ToWide(value)) != value)
      return 0;
  }
  const auto again = automation::ReadControlObject(automation::WriteObjectElement(read.Object->Bag(), 1, 1));
  FUZZ_REQUIRE(again.Object && again.Object->Params == read.Object->Params);
  return 0;
}
