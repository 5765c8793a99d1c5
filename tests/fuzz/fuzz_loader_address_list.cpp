// The address list file and the check of a typed entry. The input is the file, then a NUL and
// the typed text. Invariants: every entry read is a non-empty line without its line end; a
// checked entry has no leading zero in any group and checks to itself again; an entry appended
// is not yet in the list, and reading the file back gives the list with it added at the end.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "loader/address_list.h"
#include "tests/fuzz/fuzz_invariant.h"

namespace {

const std::string& ListPath() {
  static const std::string path = "/tmp/fuzz_address_list." + std::to_string(getpid());
  return path;
}

void WriteFile(std::string_view text) {
  std::FILE* file = std::fopen(ListPath().c_str(), "wb");
  FUZZ_REQUIRE(file != nullptr);
  FUZZ_REQUIRE(std::fwrite(text.data(), 1, text.size(), file) == text.size());
  FUZZ_REQUIRE(std::fclose(file) == 0);
}

bool HasLeadingZero(const std::string& entry) {
  for (std::size_t group = 0; group < entry.size();) {
    const auto dot = std::min(entry.find('.', group), entry.size());
    if (dot - group > 1 && entry[group] == '0') return true;
    group = dot + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto separator = std::min(input.find('\0'), input.size());
  const std::string typed(input.substr(std::min(separator + 1, input.size())));
  WriteFile(input.substr(0, separator));

  const auto entries = kiln::LoadAddressList(ListPath());
  for (const auto& entry : entries) {
    FUZZ_REQUIRE(!entry.empty() && entry.find('\n') == std::string::npos);
  }

  const auto checked = kiln::CheckEntry(typed, entries);
  FUZZ_REQUIRE(checked.Text.size() <= typed.size());
  if (!checked.Append) return 0;
  FUZZ_REQUIRE(!checked.Text.empty() && checked.Text.front() != '.');
  FUZZ_REQUIRE(!HasLeadingZero(checked.Text));
  FUZZ_REQUIRE(kiln::CheckEntry(checked.Text, {}).Text == checked.Text);
  for (const auto& entry : entries) FUZZ_REQUIRE(entry != checked.Text);

  // Only a one-line entry can come back as it went: the file is a list of lines.
  if (checked.Text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return 0;
  FUZZ_REQUIRE(kiln::AppendAddress(ListPath(), checked.Text));
  auto expected = entries;
  expected.push_back(checked.Text);
  FUZZ_REQUIRE(kiln::LoadAddressList(ListPath()) == expected);
  return 0;
}
