#include "client/stream_cutter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "model/picture_hand_off.h"
#include "platform/core/debug_output.h"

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

// A block of bytes tested at once: 16 bytes map onto SSE2 or NEON registers, 32 onto AVX2 ones;
// elsewhere the compiler splits them.
using Block16 = std::uint8_t __attribute__((vector_size(16)));
using Block32 = std::uint8_t __attribute__((vector_size(32)));
using Block16Halves = std::uint64_t __attribute__((vector_size(16)));

bool AnyByteSet(Block16 block) {
  const auto halves = Block16Halves(block);
  return (halves[0] | halves[1]) != 0;
}

#if defined(__x86_64__) || defined(__i386__)
// One test instruction where folding the block down takes five; inlined once the scan sits in
// its AVX2 caller.
[[gnu::target("avx2")]] inline bool AnyByteSet(const Block32& block) {
  using Lanes = long long __attribute__((vector_size(32)));
  return !__builtin_ia32_ptestz256(Lanes(block), Lanes(block));
}
#endif

// The first FF in [p, limit) that can begin a marker, or limit; end bounds the successor.
const std::uint8_t* FindMarkerByteWise(const std::uint8_t* p, const std::uint8_t* limit,
                                       const std::uint8_t* end) {
  while (p < limit && !(*p == kMarker && (p + 1 == end || p[1] != 0))) ++p;
  return p;
}

// The first FF in [p, end) that can begin a marker, or end. An FF followed by 00 is a stuffed
// data byte, never a marker, and nearly every FF of the entropy-coded data is one; so whole
// blocks are tested at once and only a block that holds a possible marker is walked byte by
// byte. An FF that ends the range counts, since its code comes in the next read.
// When copying, the bytes before the returned marker are also written to out onwards; whole
// blocks are written, so up to a step past the marker (never past end) is written as well.
// Always inlined, so each caller compiles it for its own instruction set.
template <class Block, bool kCopying>
[[gnu::always_inline]] inline const std::uint8_t* FindMarkerInBlocks(const std::uint8_t* p,
                                                                     const std::uint8_t* end,
                                                                     std::uint8_t* out) {
  if constexpr (kCopying) {
    // Stores that straddle cache lines are slow: the blocks are written at aligned addresses.
    const std::size_t head = (0 - reinterpret_cast<std::uintptr_t>(out)) % sizeof(Block);
    const std::uint8_t* headEnd = p + std::min(head, std::size_t(end - p));
    const std::uint8_t* marker = FindMarkerByteWise(p, headEnd, end);
    std::memcpy(out, p, std::size_t(marker - p));
    if (marker != headEnd) return marker;
    out += head;
    p = headEnd;
  }
  constexpr std::ptrdiff_t kStep = 4 * sizeof(Block);
  // Each byte's successor must lie inside the range, hence the strict comparison.
  while (end - p > kStep) {
    Block possibleMarkers = {};
#pragma GCC unroll 4
    for (std::size_t i = 0; i < kStep; i += sizeof(Block)) {
      Block here, next;
      std::memcpy(&here, p + i, sizeof here);
      std::memcpy(&next, p + i + 1, sizeof next);
      if constexpr (kCopying) std::memcpy(out + i, &here, sizeof here);
      // Nonzero where an FF is followed by a byte other than 00.
      possibleMarkers |= Block(here == kMarker) & next;
    }
    if (AnyByteSet(possibleMarkers)) break;
    p += kStep;
    if constexpr (kCopying) out += kStep;
  }
  const std::uint8_t* marker = FindMarkerByteWise(p, end, end);
  if constexpr (kCopying) std::memcpy(out, p, std::size_t(marker - p));
  return marker;
}

#if defined(__x86_64__) || defined(__i386__)
template <bool kCopying>
[[gnu::target("avx2")]] const std::uint8_t* FindMarkerAvx2(const std::uint8_t* p,
                                                          const std::uint8_t* end,
                                                          std::uint8_t* out) {
  return FindMarkerInBlocks<Block32, kCopying>(p, end, out);
}

bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}

// Twice the block halves the loads, compares and stores per byte; the CPU is asked once.
bool scanWithAvx2 = CpuHasAvx2();
#endif

template <bool kCopying>
const std::uint8_t* FindMarker(const std::uint8_t* p, const std::uint8_t* end, std::uint8_t* out) {
#if defined(__x86_64__) || defined(__i386__)
  if (scanWithAvx2) return FindMarkerAvx2<kCopying>(p, end, out);
#endif
  return FindMarkerInBlocks<Block16, kCopying>(p, end, out);
}

// The open picture's bytes of one read on their way into its stream. The stream is extended to
// the read's end up front, so the scan may write ahead of the bytes it has passed; Finish cuts
// the stream back to where the picture's bytes in this read really end.
class PictureCopy {
 public:
  void Begin(platform::MemoryStream& stream, const std::uint8_t* from, const std::uint8_t* end) {
    const std::size_t count = std::size_t(end - from);
    stream_ = &stream;
    from_ = copied_ = from;
    out_ = stream.Extend(count);
    sizeAtFrom_ = stream.Size() - count;
  }
  // Scans from p for a marker, copying the bytes before it.
  const std::uint8_t* CopyToMarker(const std::uint8_t* p, const std::uint8_t* end) {
    CopyUpTo(p);
    copied_ = FindMarker<true>(p, end, Out(p));
    return copied_;
  }
  void Finish(const std::uint8_t* pictureEnd) {
    CopyUpTo(pictureEnd);
    stream_->Truncate(sizeAtFrom_ + std::size_t(pictureEnd - from_));
  }

 private:
  std::uint8_t* Out(const std::uint8_t* at) const { return out_ + (at - from_); }
  // Bytes the scan stepped over (a marker, a segment) are copied before it goes on.
  void CopyUpTo(const std::uint8_t* at) {
    if (at <= copied_) return;
    std::memcpy(Out(copied_), copied_, std::size_t(at - copied_));
    copied_ = at;
  }

  platform::MemoryStream* stream_ = nullptr;
  const std::uint8_t* from_ = nullptr;
  const std::uint8_t* copied_ = nullptr;
  std::uint8_t* out_ = nullptr;
  std::size_t sizeAtFrom_ = 0;
};

void Trace(const CutContext& context, std::string_view line) {
  if (context.TraceEnabled) platform::DebugOutput(line);
}

}  // namespace

void StreamCutter::AllowWideBlocks(bool allowed) {
#if defined(__x86_64__) || defined(__i386__)
  scanWithAvx2 = allowed && CpuHasAvx2();
#else
  (void)allowed;
#endif
}

void StreamCutter::SetInitialState() {
  inImage_ = false;
  imageComplete_ = false;
  skipCount_ = 0;
  pending_ = Pending::None;
}

void StreamCutter::Cut(std::span<const std::uint8_t> read, const CutContext& context) {
  const std::uint8_t* const end = read.data() + read.size();
  const std::uint8_t* p = ResumeCarriedState(read.data(), end, context);
  // While a picture is open, its bytes are copied into its stream as the scan passes them.
  PictureCopy copy;
  if (inImage_) copy.Begin(context.HandOff.Incoming(streamIndex_), read.data(), end);

  while (p < end) {
    const std::uint8_t* marker = inImage_ ? copy.CopyToMarker(p, end) : FindMarker<false>(p, end, nullptr);
    if (marker == end) break;
    if (marker + 1 == end) {
      pending_ = Pending::MarkerCode;
      break;
    }
    const std::uint8_t code = marker[1];
    if (code == kStartOfPicture) {
      StartPicture(context);
      copy.Begin(context.HandOff.Incoming(streamIndex_), marker, end);
      p = marker + 2;
    } else if (code == kEndOfPicture) {
      p = marker + 2;
      if (inImage_) copy.Finish(p);
      EndPicture(context);
    } else if (inImage_ && IsSegmentWithLength(code)) {
      p = SkipSegment(marker + 2, end);
    } else {
      p = marker + 1;  // the code byte may itself be an FF (fill bytes)
    }
  }

  // The picture goes on in the next read.
  if (inImage_) {
    copy.Finish(end);
    if (context.HandOff.Incoming(streamIndex_).Size() > kLargestPicture) AbandonPicture(context);
  }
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
      context.HandOff.Incoming(streamIndex_).Append(&kMarker, 1);
      return p + 1;
    }
    if (code == kEndOfPicture) {
      // An open picture already holds the FF (the previous read was appended whole).
      if (inImage_) context.HandOff.Incoming(streamIndex_).Append(p, 1);
      EndPicture(context);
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
  context.HandOff.Incoming(streamIndex_).Clear();
  inImage_ = true;
  imageComplete_ = false;
}

void StreamCutter::AbandonPicture(const CutContext& context) {
  Trace(context, "TServerPushClient::Abandon Image : " +
                     std::to_string(context.HandOff.Incoming(streamIndex_).Size()));
  context.HandOff.Incoming(streamIndex_).Clear();
  inImage_ = false;
  skipCount_ = 0;
  if (pending_ != Pending::MarkerCode) pending_ = Pending::None;
}

void StreamCutter::EndPicture(const CutContext& context) {
  Trace(context, "TServerPushClient:Found FFD9");
  ++context.FoundCount;
  if (!inImage_) return;

  Trace(context, "TServerPushClient:Display Image");
  PictureHandOff& handOff = context.HandOff;
  platform::MemoryStream& stream = handOff.Incoming(streamIndex_);
  stream.SetPosition(0);

  // Only this thread publishes, so no picture waiting now stays so until published.
  const bool pictureWaiting = handOff.PictureWaiting();
  // A picture that passed the largest size within its last read is no more shown than one
  // given up at the end of an earlier read.
  const bool fits = stream.Size() > kLargestDroppedPicture && stream.Size() <= kLargestPicture;
  if (!pictureWaiting && fits) {
    Trace(context, "TServerPushClient:Writing Image");
    handOff.Publish(streamIndex_, PictureHandOff::Clock::now());
    streamIndex_ = 1 - streamIndex_;
    Trace(context, "TServerPushClient::SetEvent");
    if (context.DisplaySuspended) Trace(context, "TServerPushClient::Resume Needed");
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
