#include "client/process_buffer.h"

#include <algorithm>
#include <string>

#include "platform/debug_output.h"

ResponseStatus ProcessBuffer(ByteSource& source, std::span<std::uint8_t> imageBuffer,
                             bool& checkStatusLine, std::uint32_t& bytesReceived,
                             StreamCutter& cutter, const CutContext& context) {
  const auto trace = [&context](const std::string& line) {
    if (context.TraceEnabled) platform::DebugOutput(line);
  };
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
    trace("TServerPushClient::Proccess Buffer : " + std::to_string(count - 1) + " = " +
          std::to_string(count));

    const auto read = imageBuffer.first(static_cast<std::size_t>(count));
    if (result != ResponseStatus::Discard401 && checkStatusLine) {
      const ResponseStatus status = CheckResponseStatus(read);
      if (status == ResponseStatus::Ok200) checkStatusLine = false;
      if (status != ResponseStatus::NotYet) result = status;
    }
    if (result != ResponseStatus::Discard401) cutter.Cut(read, context);

    if (count == 0) break;  // failed or dried up: the rest waits for the next notification
    remaining -= static_cast<std::size_t>(count);
  } while (remaining > 0);
  return result;
}
