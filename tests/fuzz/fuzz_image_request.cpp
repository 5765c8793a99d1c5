// Request building with arbitrary go-to texts and credentials, in every dialect, command and
// layout. Invariants: each request is a request line "GET <target> HTTP/1.0", at most an
// Authorization line, and the empty line; the target holds no byte below 0x21 nor above 0x7E
// (no CR, LF or space can reach it); no line holds a CR or LF; a go-to is sent once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/image_request.h"
#include "tests/fuzz/fuzz_invariant.h"

namespace {

// The lines of a request, each ended by CRLF; the whole must end with the empty line.
std::vector<std::string_view> RequestLines(std::string_view request) {
  FUZZ_REQUIRE(request.ends_with("\r\n\r\n"));
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < request.size();) {
    const auto end = request.find("\r\n", at);
    FUZZ_REQUIRE(end != std::string_view::npos);
    lines.push_back(request.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

void RequireWellFormed(std::string_view request, bool credentialsAllowed) {
  const auto lines = RequestLines(request);
  for (const auto line : lines) FUZZ_REQUIRE(line.find_first_of("\r\n") == std::string_view::npos);
  FUZZ_REQUIRE(lines.back().empty());
  FUZZ_REQUIRE(lines.size() == 2 || (credentialsAllowed && lines.size() == 3));
  if (lines.size() == 3) FUZZ_REQUIRE(lines[1].starts_with("Authorization: Basic "));

  std::string_view target = lines[0];
  FUZZ_REQUIRE(target.starts_with("GET /") && target.ends_with(" HTTP/1.0"));
  target = target.substr(4, target.size() - 4 - 9);
  for (const char c : target) FUZZ_REQUIRE(c > 0x20 && c < 0x7F);
}

// Takes the text up to the next NUL (or the end).
std::string TakeText(std::string_view& input) {
  const auto end = std::min(input.find('\0'), input.size());
  std::string text(input.substr(0, end));
  input.remove_prefix(std::min(end + 1, input.size()));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  TConnectionRecord record;
  ConnectionSettings& settings = record.Settings;
  settings.CGIType = CGITypeEnum(data[0] % 3);
  settings.PlaybackActive = data[0] & 0x04;
  settings.GotoMode = data[0] & 0x08;
  settings.PlayControl = data[1] % 8;  // the commands, GOTO and one value beyond
  settings.LayoutKind = PaneLayout(PaneLayout::Kind(data[2] % 9));
  settings.CameraMask = std::uint16_t(data[3] << 8 | data[2]);
  const int channel = data[3] % TConnectionRecord::kChannels;
  settings.ChannelResolution[channel] = ResolutionEnum(data[3] >> 6);  // one value beyond as well
  settings.Session[channel] = std::int16_t(data[1] << 8 | data[2]);
  settings.PaneCamera[channel] = std::int16_t(data[3] % 17);
  settings.PaneCamera[0] = std::int16_t(data[1] % 17);

  std::string_view texts(reinterpret_cast<const char*>(data + 4), size - 4);
  settings.GotoTime = TakeText(texts);
  settings.GotoDate = TakeText(texts);
  record.Credentials = TakeText(texts);

  const bool wasGoto = settings.PlayControl == std::uint8_t(GOTO);
  RequireWellFormed(BuildStreamRequest(record, channel), !record.Credentials.empty());
  if (wasGoto && settings.PlaybackActive) FUZZ_REQUIRE(settings.PlayControl != std::uint8_t(GOTO));
  RequireWellFormed(BuildPlaybackUpdate(record), false);
  FUZZ_REQUIRE(settings.PlayControl != std::uint8_t(GOTO));
  return 0;
}
