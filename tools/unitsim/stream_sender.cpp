#include "tools/unitsim/stream_sender.h"

#include <algorithm>
#include <thread>

#include "platform/core/error.h"

namespace unitsim {
namespace {

// Gives the reader time to take a split piece in a read of its own.
constexpr auto kSplitPause = std::chrono::milliseconds(1);
// With a byte rate, pieces are small enough for about this many sends a second.
constexpr long kRateSendsPerSecond = 50;

bool IsRestartCode(std::uint8_t code) { return code >= 0xD0 && code <= 0xD7; }

// A marker a reader must act on. FF 00 is a stuffed data byte and FF FF fill; the restart
// markers, one every row of the unit's pictures, lie in the entropy-coded data, which a reader
// passes over: splitting there too would add a pause for every row and slow the stream down.
bool BeginsMarker(const std::uint8_t* data, std::size_t size, std::size_t at) {
  if (data[at] != 0xFF || at + 1 >= size) return false;
  const std::uint8_t code = data[at + 1];
  return code != 0x00 && code != 0xFF && !IsRestartCode(code);
}

}  // namespace

std::vector<std::size_t> SendPieceEnds(const std::uint8_t* data, std::size_t size,
                                       std::size_t chunkBytes, bool splitMarkers) {
  std::vector<std::size_t> ends;
  std::size_t pieceStart = 0;
  for (std::size_t at = 0; at < size; ++at) {
    const bool full = chunkBytes > 0 && at + 1 - pieceStart == chunkBytes;
    if (full || (splitMarkers && BeginsMarker(data, size, at))) {
      ends.push_back(at + 1);
      pieceStart = at + 1;
    }
  }
  if (ends.empty() || ends.back() != size) ends.push_back(size);
  return ends;
}

StreamSender::StreamSender(platform::BlockingSocket& socket, const UnitConfig& config,
                           StopSignal& stop)
    : socket_(socket), config_(config), stop_(stop), rateStart_(std::chrono::steady_clock::now()) {}

bool StreamSender::Send(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return true;
  std::size_t chunk = std::size_t(std::max(0L, config_.ChunkBytes));
  if (config_.BytesPerSecond > 0) {
    const auto ratePiece = std::size_t(std::max(1L, config_.BytesPerSecond / kRateSendsPerSecond));
    chunk = chunk == 0 ? ratePiece : std::min(chunk, ratePiece);
  }
  const bool shaped = chunk > 0 || config_.SplitMarkers;
  const std::vector<std::size_t> ends =
      shaped ? SendPieceEnds(data, size, chunk, config_.SplitMarkers) : std::vector{size};
  std::size_t start = 0;
  try {
    for (const std::size_t end : ends) {
      if (stop_.Stopped()) return false;
      socket_.SendAll(data + start, end - start, kSendTimeoutMs);
      if (config_.SplitMarkers && data[end - 1] == 0xFF) std::this_thread::sleep_for(kSplitPause);
      if (config_.BytesPerSecond > 0) {
        bytesSent_ += double(end - start);
        const auto due = rateStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(
                                              bytesSent_ / double(config_.BytesPerSecond)));
        if (!stop_.WaitUntil(due)) return false;
      }
      start = end;
    }
  } catch (const platform::Error&) {
    return false;
  }
  return true;
}

}  // namespace unitsim
