// The chunk framing remover fed an arbitrary body in reads split where the input says.
// Invariants: the data handed back is a part of the read given, never more bytes than came in,
// and where a read ends never changes the data, nor whether the framing failed or ended.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "client/chunked_body.h"
#include "tests/fuzz/fuzz_invariant.h"
#include "tests/fuzz/fuzz_split_reads.h"

namespace {

struct Decoded {
  std::vector<std::uint8_t> Data;
  bool Failed = false;
  bool Ended = false;
  bool operator==(const Decoded&) const = default;
};

Decoded Decode(const std::vector<std::span<const std::uint8_t>>& reads) {
  ChunkedBody body;
  Decoded decoded;
  for (const auto read : reads) {
    for (auto rest = read; !rest.empty();) {
      const std::size_t before = rest.size();
      const auto data = body.NextData(rest);
      FUZZ_REQUIRE(rest.size() < before);  // every call makes progress
      FUZZ_REQUIRE(data.empty() || (data.data() >= read.data() && data.data() + data.size() <= read.data() + read.size()));
      decoded.Data.insert(decoded.Data.end(), data.begin(), data.end());
    }
  }
  decoded.Failed = body.Failed();
  decoded.Ended = body.Ended();
  FUZZ_REQUIRE(!(decoded.Failed && decoded.Ended));
  return decoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  const auto points = fuzz::TakeSplitPoints(input);
  const Decoded whole = Decode({input});
  FUZZ_REQUIRE(whole.Data.size() <= input.size());
  FUZZ_REQUIRE(Decode(fuzz::SplitReads(input, points)) == whole);
  return 0;
}
