// The component stream reader on arbitrary bytes. Invariants: it never reads past the end;
// a stream it accepts is written back to bytes it reads as the same component.
#include <cstddef>
#include <cstdint>
#include <span>

#include "activex/component_stream.h"
#include "tests/fuzz/fuzz_invariant.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const automation::ComponentReadResult read = automation::ReadComponentStream(std::span(data, size));
  FUZZ_REQUIRE(read.BytesRead <= size);
  if (!read.Component) {
    FUZZ_REQUIRE(!read.Error.empty());
    return 0;
  }
  const auto again = automation::ReadComponentStream(automation::WriteComponentStream(*read.Component));
  FUZZ_REQUIRE(again.Component && *again.Component == *read.Component);
  return 0;
}
