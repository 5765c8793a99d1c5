#pragma once
// The read step of a channel: everything the connection holds is read into the channel's
// receive buffer, in several passes when it holds more than the buffer, and each pass is
// checked for the status line while one is due and then cut into pictures.
#include <cstddef>
#include <cstdint>
#include <span>

#include "client/response_status.h"
#include "client/stream_cutter.h"

// What the read step needs of a connection; the client socket fits it through a small adapter,
// tests through scripted fakes.
class ByteSource {
 public:
  // Bytes that can be read now.
  virtual int ReceiveLength() = 0;
  // Reads up to count bytes; the count read, or -1.
  virtual int ReceiveBuf(void* buffer, int count) = 0;

 protected:
  ~ByteSource() = default;
};

inline constexpr std::size_t kImageBufferSize = 102400;

// Reads what the source reports as available when called (never more, so a fast unit cannot
// keep the window thread here) and adds the count to bytesReceived. While checkStatusLine is
// set, each pass is checked first: a 200 clears it; a 401 discards that pass and the rest of
// what this call reads, and is returned so the caller can take the credentials path. The
// caller checks beforehand that the channel is connected.
ResponseStatus ProcessBuffer(ByteSource& source, std::span<std::uint8_t> imageBuffer,
                             bool& checkStatusLine, std::uint32_t& bytesReceived,
                             StreamCutter& cutter, const CutContext& context);
