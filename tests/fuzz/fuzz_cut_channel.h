#pragma once
// One channel's cutting side for the fuzz targets: a cutter, its hand-off and its counters.
#include <cstdint>
#include <span>
#include <vector>

#include "client/stream_cutter.h"
#include "model/picture_hand_off.h"

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

struct CutChannel {
  PictureHandOff HandOff;
  StreamCutter Cutter;
  std::uint16_t Found = 0;
  std::uint16_t Dropped = 0;

  CutChannel() { Cutter.SetInitialState(); }
  CutContext Context() { return CutContext{HandOff, Found, Dropped}; }
  void Cut(std::span<const std::uint8_t> read) { Cutter.Cut(read, Context()); }
  // The published picture not yet taken, empty when none.
  Bytes Waiting() {
    if (!HandOff.PictureWaiting()) return {};
    const auto& stream = HandOff.Incoming(HandOff.ReadyIndex());
    return Bytes(stream.Data(), stream.Data() + stream.Size());
  }
};

}  // namespace fuzz
