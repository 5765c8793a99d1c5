#include "client/process_buffer.h"

#include <algorithm>
#include <string>

#include "platform/core/debug_output.h"

namespace {

// Passes one read of the reply on to the cutter: as it came, unless the reply's body is
// chunked, in which case only the data between the chunk framing is cut.
void CutRead(std::span<const std::uint8_t> read, ReplyFraming& reply, StreamCutter& cutter,
             const CutContext& context) {
  const auto body = reply.Head.FieldsDue() ? reply.Head.ReadFields(read) : read;
  if (!reply.Head.Chunked()) {
    cutter.Cut(read, context);
    return;
  }
  if (body.size() < read.size()) cutter.Cut(read.first(read.size() - body.size()), context);
  const bool failedBefore = reply.Body.Failed();
  for (auto rest = body; !rest.empty();) {
    const auto data = reply.Body.NextData(rest);
    if (!data.empty()) cutter.Cut(data, context);
  }
  if (!failedBefore && reply.Body.Failed() && context.TraceEnabled)
    platform::DebugOutput("TServerPushClient::Chunk Framing Error");
}

}  // namespace

ResponseStatus ProcessBuffer(ByteSource& source, std::span<std::uint8_t> imageBuffer,
                             bool& checkStatusLine, ReplyFraming& reply, std::uint32_t& bytesReceived,
                             StreamCutter& cutter, const CutContext& context) {
  const auto trace = [&context](std::string_view line) {
    if (context.TraceEnabled) platform::DebugOutput(line);
  };
  ResponseHead& head = reply.Head;
  ResponseStatus result = ResponseStatus::NotYet;
  std::size_t remaining = static_cast<std::size_t>(std::max(source.ReceiveLength(), 0));
  // One pass even when nothing is available, so an empty notification is traced as such.
  do {
    int count = 0;
    if (remaining > 0) {
      const std::size_t wanted = std::min(remaining, imageBuffer.size());
      count = source.ReceiveBuf(imageBuffer.data(), static_cast<int>(wanted));
      if (count < 0) {
        trace("TServerPushClient::Zero Chars Read");
        count = 0;
      }
      count = std::min(count, static_cast<int>(wanted));
    }
    bytesReceived += static_cast<std::uint32_t>(count);
    if (context.TraceEnabled)
      trace("TServerPushClient::Proccess Buffer : " + std::to_string(count - 1) + " = " + std::to_string(count));

    const auto read = imageBuffer.first(static_cast<std::size_t>(count));
    head.KeepStatusLine(read);
    if (checkStatusLine && head.CollectStatusLine(read)) {
      result = head.Status();
      // A 401 keeps the check due: the reply is discarded until the next request.
      if (result != ResponseStatus::Discard401) checkStatusLine = false;
    }
    if (head.Status() != ResponseStatus::Discard401) CutRead(read, reply, cutter, context);

    if (count == 0) break;  // failed or dried up: the rest waits for the next notification
    remaining -= static_cast<std::size_t>(count);
  } while (remaining > 0);
  return result;
}
