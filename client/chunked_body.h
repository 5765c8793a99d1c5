#pragma once
// Removes the chunk framing of an HTTP/1.1 body sent with chunked transfer coding: each chunk
// is a size line (hex digits, optional extensions, line end), that many data bytes and a line
// end; a chunk of size 0 and a trailer end the body. The framing may be split across reads
// anywhere. The data is not copied: each call hands back a part of the read it was given, and
// nothing outside that read is looked at. One per channel, reset for each new connection.
#include <cstdint>
#include <span>

class ChunkedBody {
 public:
  void Reset() { *this = ChunkedBody(); }

  // Steps over the framing at the start of rest and returns the data bytes that follow it in
  // rest (possibly none), removing from rest what it has used. Call until rest is empty.
  std::span<const std::uint8_t> NextData(std::span<const std::uint8_t>& rest);

  // The framing broke the rules: nothing more of the body is data.
  bool Failed() const { return state_ == State::Failed; }
  // The last chunk and the trailer have come; later bytes are not data.
  bool Ended() const { return state_ == State::Ended; }

 private:
  enum class State : std::uint8_t {
    SizeStart,  // the first hex digit of a size line
    Size,       // more hex digits, or what follows them
    Extension,  // anything up to the size line's line feed
    Data,       // dataLeft_ bytes of data
    DataCr,     // the line end after the data
    DataLf,
    Trailer,    // trailer field lines up to a blank one
    Ended,
    Failed,
  };

  // Consumes one framing byte.
  void Step(std::uint8_t byte);
  void EndSizeLine();

  State state_ = State::SizeStart;
  std::uint64_t size_ = 0;
  std::uint64_t dataLeft_ = 0;
  bool trailerLineEmpty_ = true;
};
