#pragma once
// Cuts the pictures of one channel out of its reply stream by their JPEG markers and publishes
// each complete one into the channel's display thread (PictureHandOff). One cutter per channel,
// owned by the stream client, used on the window thread only; it keeps its state between reads.
//
// The scan tests the bytes a block at a time for an FF not followed by 00 (stuffing), so the
// entropy-coded data, where nearly every FF is stuffed, is never walked byte by byte; the marker
// segments with a length (C0, C4, DA, DB, E0, FE) inside a picture are stepped over in one go.
// While a picture is open, the same pass writes its bytes straight into the incoming stream,
// so each byte is read once and copied once; the read buffer is never rearranged.
//
// State that spans two reads is carried over exactly, and nothing outside the read is looked at:
// an FF that is the last byte of a read pairs with the first byte of the next; segment length
// bytes split by a read boundary are put together; a segment longer than several reads is
// skipped to its last byte.
#include <cstdint>
#include <span>

class PictureHandOff;

// What a cut touches besides the cutter: the channel's hand-off and counters, and the tracing
// switches read at the moment of the read.
struct CutContext {
  PictureHandOff& HandOff;
  std::uint16_t& FoundCount;
  std::uint16_t& DroppedCount;
  bool TraceEnabled = false;
  // The display thread is suspended: publishing then also traces "Resume Needed".
  bool DisplaySuspended = false;
};

class StreamCutter {
 public:
  // A complete picture of this many bytes or fewer is dropped.
  static constexpr std::size_t kLargestDroppedPicture = 20;
  // No picture larger than this is published: one still open past it at the end of a read is
  // given up, so a unit that never ends its picture cannot make the viewer grow without
  // bound, and one that ends within the read it passes the size in is dropped.
  static constexpr std::size_t kLargestPicture = 16 * 1024 * 1024;

  // The scan tests 32-byte blocks where the CPU has AVX2 and 16-byte ones elsewhere; both cut
  // alike. Disallowing the wide blocks lets the portable scan be tested on any machine.
  static void AllowWideBlocks(bool allowed);

  // A new connection: no picture is open and nothing of the old byte stream (a segment still
  // to skip, a marker cut in two) is carried into the new one. The fill index stays, since
  // the other incoming stream may hold a published picture.
  void SetInitialState();

  // Scans one read and publishes or drops every picture completed in it.
  void Cut(std::span<const std::uint8_t> read, const CutContext& context);

  bool InImage() const { return inImage_; }
  bool ImageComplete() const { return imageComplete_; }
  int StreamIndex() const { return streamIndex_; }
  std::uint16_t SkipCount() const { return skipCount_; }

 private:
  // Where the scan stands at the end of a read when a marker is cut in two.
  enum class Pending : std::uint8_t {
    None,
    MarkerCode,    // the read ended with an FF: the next byte is its code
    LengthHigh,    // a segment marker ended the read: both length bytes follow
    LengthLow,     // only the high length byte was in the read
  };

  // Finishes what the previous read left open; returns where the scan of this read begins.
  const std::uint8_t* ResumeCarriedState(const std::uint8_t* p, const std::uint8_t* end,
                                         const CutContext& context);
  void StartPicture(const CutContext& context);
  // The picture's bytes are all in its stream by now.
  void EndPicture(const CutContext& context);
  void AbandonPicture(const CutContext& context);
  // p points just past a segment code; returns where the scan goes on.
  const std::uint8_t* SkipSegment(const std::uint8_t* p, const std::uint8_t* end);
  // Finishes a segment whose length bytes were split: length is the full length.
  const std::uint8_t* SkipRestOfSegment(unsigned length, const std::uint8_t* p,
                                        const std::uint8_t* end);

  bool inImage_ = false;
  bool imageComplete_ = false;
  int streamIndex_ = 0;
  std::uint16_t skipCount_ = 0;
  Pending pending_ = Pending::None;
  std::uint8_t lengthHigh_ = 0;
};
