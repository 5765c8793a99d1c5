/*
 * Builds the text of stream requests and playback updates from the connection record, in the
 * dialect that CGIType selects. Live requests are put together in BuildStreamRequest itself;
 * playback streams and updates both go through PlaybackTarget, which gets its command from
 * PlaybackVerb. That step can change PlayControl in the shared settings, so building a request is
 * not free of side effects and the order in which requests are built matters.
 */
#include "client/image_request.h"

namespace {

// The go-to parameter depends on the dialect and, for the older dialects, on the request.
enum class RequestKind { Stream, PlaybackUpdate };

std::string_view GotoParameter(CGITypeEnum type, RequestKind kind) {
  if (type == CGITypeEnum::QUILLON) return "&goto_time=";
  // QUILLONLITE uses this name for both kinds of request; the remaining older dialects use it only
  // in an update and "&local=" in a stream request.
  if (type == CGITypeEnum::QUILLONLITE || kind == RequestKind::PlaybackUpdate) return "&time=";
  return "&local=";
}

// Takes the settings by mutable reference because the GOTO case rewrites PlayControl. An unknown
// control value gives an empty verb, and the request is still built around it.
std::string PlaybackVerb(ConnectionSettings& settings, RequestKind kind) {
  const bool quillon = settings.CGIType == CGITypeEnum::QUILLON;
  switch (settings.PlayControl) {
    case std::uint8_t(PlayControlEnum::STOP): return "STOP";
    case std::uint8_t(PlayControlEnum::PLAY): return "PLAY";
    case std::uint8_t(PlayControlEnum::FFWD): return "FFWD";
    case std::uint8_t(PlayControlEnum::RWND): return "RWND";
    // The older dialects get a forward step as PLAY with a fields parameter, and a backward step
    // as RWND with the same one.
    case std::uint8_t(PlayControlEnum::FADV): return quillon ? "FADV" : "PLAY&fields=1";
    case std::uint8_t(PlayControlEnum::FREV): return quillon ? "FREV" : "RWND&fields=1";
    case std::uint8_t(GOTO): {
      // The jump is sent once; later requests carry the command it ends in.
      settings.PlayControl = std::uint8_t(settings.GotoMode ? PlayControlEnum::PLAY : PlayControlEnum::STOP);
      // With QUILLON, GotoMode set, time "10:15" and date "01/02", this gives
      // "PLAY&goto_time=10:15:01%2F02". The colon between time and date is added here.
      return std::string(settings.GotoMode ? "PLAY" : "STOP") +
             std::string(GotoParameter(settings.CGIType, kind)) + EncodeQueryText(settings.GotoTime) + ":" +
             EncodeQueryText(settings.GotoDate);
    }
    default: return "";
  }
}

// The credentials are our own Base64 text; a line end in them would still start a header.
std::string WithoutLineEnds(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (c != '\r' && c != '\n') kept += c;
  return kept;
}

// "GET" and the target of a playback stream or update: the newer dialect names its own CGI for
// each, the older ones use the replay CGI for both.
std::string PlaybackTarget(ConnectionSettings& settings, int channel, RequestKind kind) {
  const std::string camera = std::to_string(settings.PaneCamera[channel]);
  const int session = settings.Session[channel];
  // Called once and kept: after a GOTO, a second call would return the plain command without the
  // jump.
  const std::string verb = PlaybackVerb(settings, kind);
  if (settings.CGIType == CGITypeEnum::QUILLON)
    return std::string(kind == RequestKind::Stream ? "GET /playback.cgi" : "GET /update_playback.cgi") +
           "?camera=" + camera + "&session=" + std::to_string(session) + "&mode=" + verb;
  return "GET /replay_pic.cgi?cam=" + camera + "&id=" + std::to_string(session) + "&control=" + verb +
         "&Dummy=" + std::to_string(session + 1);
}

}  // namespace

std::string_view QualityWord(ResolutionEnum resolution) {
  switch (resolution) {
    case ResolutionEnum::Medium: return "med";
    case ResolutionEnum::Low: return "lo";
    default: return "hi";
  }
}

std::string CameraMaskText(std::uint16_t mask) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  // The mask has 16 bits, so the top digit needs no masking after the shift; 0x00F3 becomes
  // "00F3", with its leading zeros kept.
  return {kDigits[mask >> 12], kDigits[(mask >> 8) & 0xF], kDigits[(mask >> 4) & 0xF], kDigits[mask & 0xF]};
}

std::string EncodeQueryText(std::string_view text) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    // As an unsigned value, byte >> 4 stays within 0 to 15 and is a valid index below. A char of
    // 0xE9 becomes "%E9" rather than a negative index.
    const auto byte = static_cast<unsigned char>(c);
    const bool kept = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                      (byte >= 'a' && byte <= 'z') || byte == ':' || byte == '-' || byte == '.' ||
                      byte == '_' || byte == '~';
    if (kept) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kDigits[byte >> 4];
      encoded += kDigits[byte & 0xF];
    }
  }
  return encoded;
}

// The channel indexes the per-channel settings without a range check, so the caller must pass a
// valid one. When playback is active, a pending go-to is used up by this call.
std::string BuildStreamRequest(TConnectionRecord& record, int channel) {
  ConnectionSettings& settings = record.Settings;
  const bool quillon = settings.CGIType == CGITypeEnum::QUILLON;
  const std::string camera = std::to_string(settings.PaneCamera[channel]);
  const int session = settings.Session[channel];
  const std::string_view quality = QualityWord(settings.ChannelResolution[channel]);

  std::string request;
  if (!settings.PlaybackActive && quillon) {
    request = "GET /live.cgi?camera=" + camera;
    // The camera mask is sent only for layouts that route pictures by camera; other layouts ask
    // for the pane's single camera alone.
    if (settings.LayoutKind.RoutesByCamera()) request += "&seq=" + CameraMaskText(settings.CameraMask);
    request += "&quality=" + std::string(quality) + "&session=" + std::to_string(session);
  } else if (!settings.PlaybackActive) {
    request = "GET /display_pic.cgi?cam=" + camera + "&res=" + std::string(quality) +
              "&id=" + std::to_string(session) + "&Dummy=" + std::to_string(session + 1) + "&fields=0";
  } else {
    request = PlaybackTarget(settings, channel, RequestKind::Stream);
  }
  // The request line is left open here. The Authorization text brings its own leading line end, so
  // the closing "\r\n\r\n" fits with or without credentials.
  request += " HTTP/1.0";
  if (!record.Credentials.empty())
    request += "\r\nAuthorization: Basic " + WithoutLineEnds(record.Credentials);
  request += "\r\n\r\n";
  return request;
}

// Uses up a pending go-to just as a playback stream request does: a stream request built
// afterwards carries only PLAY or STOP.
std::string BuildPlaybackUpdate(TConnectionRecord& record) {
  return PlaybackTarget(record.Settings, 0, RequestKind::PlaybackUpdate) + " HTTP/1.0\r\n\r\n";
}
