// The simulated unit's request reader: the head length never passes the bytes received, and a
// parsed request's path and parameters come from its request line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_invariant.h"
#include "tools/unitsim/http_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view received(reinterpret_cast<const char*>(data), size);
  const auto headLength = unitsim::RequestHeadLength(received);
  if (!headLength) return 0;
  FUZZ_REQUIRE(*headLength <= received.size());
  FUZZ_REQUIRE(received[*headLength - 1] == '\n');

  const auto request = unitsim::ParseHttpRequest(received.substr(0, *headLength));
  if (!request) return 0;
  FUZZ_REQUIRE(request->Path.find('?') == std::string::npos);
  FUZZ_REQUIRE(request->RequestLine.find('\n') == std::string::npos);
  FUZZ_REQUIRE(request->RequestLine.find(request->Method) == 0);
  for (const auto& line : request->HeaderLines) FUZZ_REQUIRE(line.find('\n') == std::string::npos);
  for (const auto& [name, value] : request->Parameters) {
    FUZZ_REQUIRE(request->Parameter(name) != nullptr);
  }
  return 0;
}
