#pragma once
// The read step of a channel: everything the connection holds is read into the channel's
// receive buffer, in several passes when it holds more than the buffer; the reply's head is
// read while due, and each pass is then cut into pictures.
#include <cstddef>
#include <cstdint>
#include <span>

#include "client/reply_framing.h"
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
// set, the reply's first 12 bytes are collected across passes and checked once they are in: a
// 200 or another status clears it; a 401 discards the rest of the reply (this pass, and every
// later one until reply is reset for a new connection). The status found in this call is
// returned (NotYet when none), so the caller can take the credentials path on a 401. An
// HTTP/1.1 reply whose header says chunked transfer coding has its chunk framing removed
// before the cutter sees the bytes. The caller checks beforehand that the channel is
// connected.
ResponseStatus ProcessBuffer(ByteSource& source, std::span<std::uint8_t> imageBuffer,
                             bool& checkStatusLine, ReplyFraming& reply, std::uint32_t& bytesReceived,
                             StreamCutter& cutter, const CutContext& context);
