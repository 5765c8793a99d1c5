// The read step fed an arbitrary reply (status line, head, plain or chunked body) in reads split
// where the input says, through a receive buffer whose size the input chooses too. Invariants:
// where a read ends never changes the outcome: the status found, whether the status check is
// still due, the bytes counted, the pictures found, dropped and left waiting, and where the
// chunk framing stands are those of the reply delivered in one notification.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "client/process_buffer.h"
#include "tests/fuzz/fuzz_cut_channel.h"
#include "tests/fuzz/fuzz_invariant.h"
#include "tests/fuzz/fuzz_split_reads.h"

namespace {

// Offers one read per notification.
class ScriptedSource final : public ByteSource {
 public:
  void Offer(std::span<const std::uint8_t> read) { read_ = read; }
  int ReceiveLength() override { return static_cast<int>(read_.size()); }
  int ReceiveBuf(void* buffer, int count) override {
    const auto taken = std::min(read_.size(), static_cast<std::size_t>(count));
    std::memcpy(buffer, read_.data(), taken);
    read_ = read_.subspan(taken);
    return static_cast<int>(taken);
  }

 private:
  std::span<const std::uint8_t> read_;
};

struct Outcome {
  ResponseStatus FirstStatus = ResponseStatus::NotYet;
  bool CheckStatusLine = true;
  std::uint32_t BytesReceived = 0;
  std::uint16_t Found = 0;
  std::uint16_t Dropped = 0;
  fuzz::Bytes Waiting;
  bool Chunked = false;
  bool FramingFailed = false;
  bool FramingEnded = false;
  bool operator==(const Outcome&) const = default;
};

Outcome Read(const std::vector<std::span<const std::uint8_t>>& reads, std::size_t bufferSize) {
  fuzz::CutChannel channel;
  std::vector<std::uint8_t> buffer(bufferSize);
  ScriptedSource source;
  Outcome outcome;
  for (const auto read : reads) {
    source.Offer(read);
    const auto status = ProcessBuffer(source, buffer, outcome.CheckStatusLine, outcome.BytesReceived,
                                      channel.Cutter, channel.Context());
    if (status != ResponseStatus::NotYet) {
      FUZZ_REQUIRE(outcome.FirstStatus == ResponseStatus::NotYet);  // once per reply
      outcome.FirstStatus = status;
    }
  }
  outcome.Found = channel.Found;
  outcome.Dropped = channel.Dropped;
  outcome.Waiting = channel.Waiting();
  outcome.Chunked = channel.Cutter.Reply().Head.Chunked();
  outcome.FramingFailed = channel.Cutter.Reply().Body.Failed();
  outcome.FramingEnded = channel.Cutter.Reply().Body.Ended();
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  if (input.empty()) return 0;
  // A small receive buffer makes one notification take several passes.
  const std::size_t bufferSize = input[0] < 0x80 ? kImageBufferSize : std::size_t(input[0] & 0x7F) + 1;
  input = input.subspan(1);
  const auto points = fuzz::TakeSplitPoints(input);

  const Outcome whole = Read({input}, kImageBufferSize);
  const Outcome pieces = Read(fuzz::SplitReads(input, points), bufferSize);
  FUZZ_REQUIRE(whole.BytesReceived == input.size());
  FUZZ_REQUIRE(whole == pieces);
  FUZZ_REQUIRE(whole.CheckStatusLine == (whole.FirstStatus == ResponseStatus::NotYet ||
                                         whole.FirstStatus == ResponseStatus::Discard401));
  // A discarded reply yields nothing.
  if (whole.FirstStatus == ResponseStatus::Discard401) FUZZ_REQUIRE(whole.Found == 0 && whole.Waiting.empty());
  return 0;
}
