#pragma once
// One channel's read step driven by a scripted connection: the reply's framing, the cutter, the
// hand-off with a display side that takes pictures the way the display thread does, the
// counters and the receive buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "client/process_buffer.h"
#include "client/stream_cutter.h"
#include "model/picture_hand_off.h"
#include "stream_test_support.h"

namespace stream_test {

// A connection whose bytes arrive in pieces chosen by the test, one piece per notification.
class ScriptedSource : public ByteSource {
 public:
  void Arrive(const Bytes& piece) { bytes_.insert(bytes_.end(), piece.begin(), piece.end()); }
  void FailNextRead() { failNextRead_ = true; }
  int ReceiveLength() override { return int(bytes_.size() - position_); }
  int ReceiveBuf(void* buffer, int count) override {
    largestRead = std::max(largestRead, count);
    if (std::exchange(failNextRead_, false)) return -1;
    const int n = std::min(count, ReceiveLength());
    std::memcpy(buffer, bytes_.data() + position_, std::size_t(n));
    position_ += std::size_t(n);
    return n;
  }
  int largestRead = 0;

 private:
  Bytes bytes_;
  std::size_t position_ = 0;
  bool failNextRead_ = false;
};

struct Channel {
  PictureHandOff handOff;
  StreamCutter cutter;
  ReplyFraming reply;
  std::uint16_t found = 0;
  std::uint16_t dropped = 0;
  std::uint32_t bytesReceived = 0;
  bool checkStatusLine = false;
  bool traceEnabled = false;
  bool displaySuspended = false;
  Bytes buffer = Bytes(kImageBufferSize, 0xEE);
  ScriptedSource source;
  std::vector<Bytes> shown;

  ResponseStatus Notify(const Bytes& piece) {
    source.Arrive(piece);
    PoisonBeyond(std::size_t(source.ReceiveLength()));
    const CutContext context{handOff, found, dropped, traceEnabled, displaySuspended};
    return ProcessBuffer(source, buffer, checkStatusLine, reply, bytesReceived, cutter, context);
  }
  void TakePicture() {
    PictureHandOff::Clock::time_point completedAt;
    if (!handOff.Take(completedAt)) return;
    const platform::MemoryStream& picture = handOff.Displayed();
    EXPECT_EQ(picture.Position(), 0u);
    shown.emplace_back(picture.Data(), picture.Data() + picture.Size());
  }
  // Feeds the stream in reads that end at the given offsets (and at its end).
  void Feed(const Bytes& stream, const std::vector<std::size_t>& splits, bool takeAfterEachRead) {
    std::size_t from = 0;
    auto bounds = splits;
    bounds.push_back(stream.size());
    for (std::size_t to : bounds) {
      Notify(Bytes(stream.begin() + long(from), stream.begin() + long(to)));
      if (takeAfterEachRead) TakePicture();
      from = to;
    }
    TakePicture();
  }

 private:
  // Right after the bytes a read will place, the buffer holds what would mislead a step that
  // looked past the read: markers, line ends and a last chunk.
  void PoisonBeyond(std::size_t readLength) {
    static const Bytes poison = {0xFF, 0xD9, '\r', '\n', '0', '\r', '\n', '\r', '\n', 0xFF, 0xD8};
    if (readLength >= buffer.size()) return;
    const std::size_t count = std::min(poison.size(), buffer.size() - readLength);
    std::copy_n(poison.begin(), count, buffer.begin() + long(readLength));
  }
};

}  // namespace stream_test
