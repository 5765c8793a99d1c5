#include "client/stream_cutter.h"

#include <cstring>
#include <string>
#include <string_view>

#include "display/picture_hand_off.h"
#include "platform/debug_output.h"

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfPicture = 0xD8;
constexpr std::uint8_t kEndOfPicture = 0xD9;

// Segments whose 2-byte length (counting itself) lets the scan step over their data.
bool IsSegmentWithLength(std::uint8_t code) {
  switch (code) {
    case 0xC0:  // start of frame
    case 0xC4:  // Huffman tables
    case 0xDA:  // start of scan (its header only)
    case 0xDB:  // quantisation tables
    case 0xE0:  // APP0, the binary details header
    case 0xFE:  // comment, the text details header
      return true;
    default:
      return false;
  }
}

// The first FF in [p, end), or end.
const std::uint8_t* FindMarker(const std::uint8_t* p, const std::uint8_t* end) {
  const void* found = std::memchr(p, kMarker, std::size_t(end - p));
  return found ? static_cast<const std::uint8_t*>(found) : end;
}

void Trace(const CutContext& context, std::string_view line) {
  if (context.TraceEnabled) platform::DebugOutput(line);
}

}  // namespace

void StreamCutter::SetInitialState() {
  inImage_ = false;
  imageComplete_ = false;
  skipCount_ = 0;
  pending_ = Pending::None;
}

void StreamCutter::Cut(std::span<const std::uint8_t> read, const CutContext& context) {
  const std::uint8_t* const end = read.data() + read.size();
  // The open picture's bytes in this read begin here: the read's start, or its FF D8.
  const std::uint8_t* pictureStart = read.data();
  const std::uint8_t* p = ResumeCarriedState(read.data(), end, context);

  while (p < end) {
    const std::uint8_t* marker = FindMarker(p, end);
    if (marker == end) break;
    if (marker + 1 == end) {
      pending_ = Pending::MarkerCode;
      break;
    }
    const std::uint8_t code = marker[1];
    if (code == kStartOfPicture) {
      StartPicture(context);
      pictureStart = marker;
      p = marker + 2;
    } else if (code == kEndOfPicture) {
      p = marker + 2;
      EndPicture(pictureStart, p, context);
    } else if (inImage_ && IsSegmentWithLength(code)) {
      p = SkipSegment(marker + 2, end);
    } else {
      p = marker + 1;  // the code byte may itself be an FF (fill bytes)
    }
  }

  // The picture goes on in the next read.
  if (inImage_) context.HandOff.IncomingStream[streamIndex_]->Append(pictureStart, end - pictureStart);
}

const std::uint8_t* StreamCutter::ResumeCarriedState(const std::uint8_t* p, const std::uint8_t* end,
                                                     const CutContext& context) {
  if (p == end) return p;
  if (pending_ == Pending::MarkerCode) {
    pending_ = Pending::None;
    const std::uint8_t code = *p;
    if (code == kStartOfPicture) {
      // The FF lay in the previous read, which is gone: the picture restarts with that byte.
      StartPicture(context);
      context.HandOff.IncomingStream[streamIndex_]->Append(&kMarker, 1);
      return p + 1;
    }
    if (code == kEndOfPicture) {
      // An open picture already holds the FF (the previous read was appended whole).
      EndPicture(p, p + 1, context);
      return p + 1;
    }
    if (inImage_ && IsSegmentWithLength(code)) return SkipSegment(p + 1, end);
    return p;  // an ordinary byte after all; scanned like any other
  }
  if (pending_ == Pending::LengthHigh) return SkipSegment(p, end);
  if (pending_ == Pending::LengthLow) {
    pending_ = Pending::None;
    return SkipRestOfSegment(lengthHigh_ * 256u + *p, p + 1, end);
  }
  const std::size_t available = end - p;
  if (available <= skipCount_) {
    skipCount_ -= available;
    return end;
  }
  p += skipCount_;
  skipCount_ = 0;
  return p;
}

const std::uint8_t* StreamCutter::SkipSegment(const std::uint8_t* p, const std::uint8_t* end) {
  pending_ = Pending::None;
  if (p == end) {
    pending_ = Pending::LengthHigh;
    return end;
  }
  if (p + 1 == end) {
    lengthHigh_ = *p;
    pending_ = Pending::LengthLow;
    return end;
  }
  return SkipRestOfSegment(p[0] * 256u + p[1], p + 2, end);
}

const std::uint8_t* StreamCutter::SkipRestOfSegment(unsigned length, const std::uint8_t* p,
                                                    const std::uint8_t* end) {
  // A length below 2 cannot count its own bytes; those bytes are 00 00 or 00 01, never a
  // marker, so going on right after them scans the same as looking at them again.
  const std::size_t rest = length > 2 ? length - 2 : 0;
  const std::size_t available = end - p;
  if (available > rest) return p + rest;
  skipCount_ = static_cast<std::uint16_t>(rest - available);
  return end;
}

void StreamCutter::StartPicture(const CutContext& context) {
  // A start inside an open picture restarts it: the partial picture is given up.
  context.HandOff.IncomingStream[streamIndex_]->Clear();
  inImage_ = true;
  imageComplete_ = false;
}

void StreamCutter::EndPicture(const std::uint8_t* pictureStart, const std::uint8_t* pictureEnd,
                              const CutContext& context) {
  Trace(context, "TServerPushClient:Found FFD9");
  ++context.FoundCount;
  if (!inImage_) return;

  Trace(context, "TServerPushClient:Display Image");
  PictureHandOff& handOff = context.HandOff;
  platform::MemoryStream& stream = *handOff.IncomingStream[streamIndex_];
  stream.Append(pictureStart, pictureEnd - pictureStart);
  stream.SetPosition(0);

  // Only this thread sets ImageReady, so a false seen here stays false until published.
  const bool pictureWaiting = handOff.ImageReady.load();
  if (!pictureWaiting && stream.Size() > kLargestDroppedPicture) {
    handOff.StreamLock.BeginWrite();
    Trace(context, "TServerPushClient:Writing Image");
    handOff.ImageReady = true;
    handOff.ReadyStreamIndex = streamIndex_;
    streamIndex_ = 1 - streamIndex_;
    handOff.StreamLock.EndWrite();
    Trace(context, "TServerPushClient::SetEvent");
    if (context.DisplaySuspended) Trace(context, "TServerPushClient::Resume Needed");
    handOff.ImageEvent.Set();
  } else {
    // The stream keeps the dropped bytes until the next start of picture empties it.
    if (context.TraceEnabled)
      platform::DebugOutput("TServerPushClient::Drop Image : " + std::string(pictureWaiting ? "1" : "0") +
                            " : " + std::to_string(stream.Size()));
    ++context.DroppedCount;
  }
  inImage_ = false;
  imageComplete_ = true;
}
