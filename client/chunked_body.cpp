/*
 * Separates the data of a chunked body from its framing with a state machine that keeps its place
 * between calls. NextData hands out runs of data as views and skips extensions in bulk, while Step
 * takes the other framing byte by byte. Both finish a size line through EndSizeLine, which chooses
 * between data and trailer.
 */
#include "client/chunked_body.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint8_t kCr = '\r';
constexpr std::uint8_t kLf = '\n';

int HexValue(std::uint8_t byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

}  // namespace

std::span<const std::uint8_t> ChunkedBody::NextData(std::span<const std::uint8_t>& rest) {
  while (!rest.empty()) {
    if (state_ == State::Data) {
      // The comparison is made in 64 bits, so a huge chunk size is not cut down before the smaller
      // value is taken.
      const std::size_t count = std::size_t(std::min<std::uint64_t>(dataLeft_, rest.size()));
      const auto data = rest.first(count);
      rest = rest.subspan(count);
      dataLeft_ -= count;
      if (dataLeft_ == 0) state_ = State::DataCr;
      return data;
    }
    if (state_ == State::Ended || state_ == State::Failed) {
      rest = {};
      break;
    }
    if (state_ == State::Extension) {
      // Extensions are skipped whole; they cannot hold a line feed.
      const auto* lineFeed = static_cast<const std::uint8_t*>(std::memchr(rest.data(), kLf, rest.size()));
      if (!lineFeed) {
        rest = {};
        break;
      }
      rest = rest.subspan(std::size_t(lineFeed - rest.data()) + 1);
      EndSizeLine();
      continue;
    }
    Step(rest.front());
    rest = rest.subspan(1);
  }
  return {};
}

void ChunkedBody::Step(std::uint8_t byte) {
  switch (state_) {
    case State::SizeStart:
    case State::Size: {
      const int digit = HexValue(byte);
      if (digit >= 0) {
        // A size beyond 60 bits is no size a sender means.
        if (size_ >> 60) {
          state_ = State::Failed;
          return;
        }
        // The test above leaves the top four bits clear, so the multiplication cannot overflow.
        // "1A" gives 1, then 1 * 16 + 10 = 26.
        size_ = size_ * 16 + unsigned(digit);
        state_ = State::Size;
      } else if (state_ == State::Size && byte == kLf) {
        EndSizeLine();
      } else if (state_ == State::Size && (byte == ';' || byte == ' ' || byte == '\t' || byte == kCr)) {
        state_ = State::Extension;
      } else {
        state_ = State::Failed;
      }
      return;
    }
    case State::DataCr:
      // A bare line feed is accepted as the line end too.
      state_ = byte == kCr ? State::DataLf : byte == kLf ? State::SizeStart : State::Failed;
      return;
    case State::DataLf:
      state_ = byte == kLf ? State::SizeStart : State::Failed;
      return;
    case State::Trailer:
      if (byte == kLf) {
        if (trailerLineEmpty_) state_ = State::Ended;
        trailerLineEmpty_ = true;
      } else if (byte != kCr) {
        trailerLineEmpty_ = false;
      }
      return;
    default:
      return;  // the other states never reach here
  }
}

void ChunkedBody::EndSizeLine() {
  if (size_ == 0) {
    state_ = State::Trailer;
    // Starting as an empty line lets "0\r\n\r\n" end the body without any trailer field.
    trailerLineEmpty_ = true;
    return;
  }
  dataLeft_ = size_;
  // Cleared so that the digits of the next size line start from zero.
  size_ = 0;
  state_ = State::Data;
}
