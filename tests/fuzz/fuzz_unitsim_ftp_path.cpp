// The simulated unit's FTP path mapping: whatever the client names, the mapped path stays below
// the top (no empty, "." or ".." component, no separator or NUL inside a component).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_invariant.h"
#include "tools/unitsim/ftp_path.h"

namespace {

void RequireBelowTop(const unitsim::UnitPath& path) {
  for (const auto& component : path) {
    FUZZ_REQUIRE(!component.empty() && component != "." && component != "..");
    FUZZ_REQUIRE(component.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input is a series of names separated by newlines: each is resolved against the working
  // directory that the ones before it reached, as a session's CWD commands would.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  unitsim::UnitPath workingDirectory;
  std::size_t start = 0;
  while (start <= input.size()) {
    const auto end = std::min(input.find('\n', start), input.size());
    const auto resolved = unitsim::ResolveUnitPath(workingDirectory, input.substr(start, end - start));
    if (resolved) {
      RequireBelowTop(*resolved);
      const auto text = unitsim::UnitPathText(*resolved);
      FUZZ_REQUIRE(!text.empty() && text.front() == '/');
      workingDirectory = *resolved;
    }
    start = end + 1;
  }
  return 0;
}
