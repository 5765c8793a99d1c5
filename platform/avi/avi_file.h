#pragma once
// Writing AVI video files through the operations of the Windows AVI file library: open a file,
// create a video stream from a stream-info record, let the user choose a compressor, layer a
// compressing stream on the video stream, set its format and write frames at sample positions.
// Files are RIFF AVI with an idx1 index; past the RIFF size limit (1 GB) they go on with the
// OpenDML extension (indx super index, ix00 standard indexes, AVIX lists). The headers are kept
// valid after every frame, so a file cut short by a crash plays up to its last whole frame.
// A write that would leave less than the larger of 64 MB and 2 % of the file system free fails
// (FileError, its message saying so) as on a full disk; the frames written so far stay.
//
// Handles are owned by the caller until released. A file is completed (indexes written) when
// it and every stream made on it have been released. All calls for one file come from one thread.
#include <cstdint>
#include <string>

namespace platform {

constexpr std::uint32_t FourCC(const char (&code)[5]) {
  return std::uint32_t(std::uint8_t(code[0])) | std::uint32_t(std::uint8_t(code[1])) << 8 |
         std::uint32_t(std::uint8_t(code[2])) << 16 | std::uint32_t(std::uint8_t(code[3])) << 24;
}

// The library's stream-info record (140 bytes in the library's own form).
struct AviStreamInfo {
  struct FrameRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
  };
  std::uint32_t Type = 0;  // FourCC("vids")
  std::uint32_t Handler = 0;
  std::uint32_t Flags = 0;
  std::uint32_t Capabilities = 0;
  std::uint16_t Priority = 0;
  std::uint16_t Language = 0;
  std::uint32_t Scale = 0;  // Rate / Scale samples per second
  std::uint32_t Rate = 0;
  std::uint32_t Start = 0;
  std::uint32_t Length = 0;
  std::uint32_t InitialFrames = 0;
  std::uint32_t SuggestedBufferSize = 0;
  std::uint32_t Quality = 0;
  std::uint32_t SampleSize = 0;
  FrameRect Frame;
  std::uint32_t EditCount = 0;
  std::uint32_t FormatChangeCount = 0;
  char Name[64] = {};
};

// The library's compressor options record, filled by AviSaveOptions.
struct AviCompressOptions {
  std::uint32_t Type = 0;
  std::uint32_t Handler = 0;  // FourCC("DIB "): full frames; FourCC("MJPG"): Motion JPEG
  std::uint32_t KeyFrameEvery = 0;
  std::uint32_t Quality = 0;  // 0 to 10000; above: the compressor's default
  std::uint32_t BytesPerSecond = 0;
  std::uint32_t Flags = 0;
  void* Format = nullptr;
  std::uint32_t FormatSize = 0;
  void* Parameters = nullptr;
  std::uint32_t ParametersSize = 0;
  std::uint32_t InterleaveEvery = 0;
};

inline constexpr std::uint32_t kAviFullFramesHandler = FourCC("DIB ");
inline constexpr std::uint32_t kAviMotionJpegHandler = FourCC("MJPG");
inline constexpr std::uint32_t kAviDefaultQuality = 0xFFFFFFFF;

enum class AviError {
  None,
  NotInitialised,  // AviFileInit has not been called
  FileError,       // the file could not be created or written; the message says why
  BadFormat,       // a format the stream cannot take
  BadParameter,    // a null handle, a position already written, a short frame
  Unsupported,     // an operation this writer does not offer
  NoCompressor,    // the options name no compressor this writer has
  TooLarge,        // the file has no room left in its super index
};

class AviResult {
 public:
  AviResult() = default;
  AviResult(AviError error, std::string message) : error_(error), message_(std::move(message)) {}
  bool Ok() const { return error_ == AviError::None; }
  AviError Error() const { return error_; }
  const std::string& Message() const { return message_; }

 private:
  AviError error_ = AviError::None;
  std::string message_;
};

struct AviFileObject;
struct AviStreamObject;
using AviFileHandle = AviFileObject*;
using AviStreamHandle = AviStreamObject*;

inline constexpr unsigned kAviOpenWrite = 0x0001;
inline constexpr unsigned kAviOpenCreate = 0x1000;
inline constexpr unsigned kAviKeyFrame = 0x10;  // AviStreamWrite: the frame is a key frame
inline constexpr std::uint64_t kAviRiffSizeLimit = 1ull << 30;

// 0x010A0000: version 1.10.
std::uint32_t VideoForWindowsVersion();
// Calls nest: the library is usable between the first AviFileInit and the last AviFileExit.
void AviFileInit();
void AviFileExit();

// Creates (or empties) the file; only kAviOpenWrite | kAviOpenCreate is offered.
AviResult AviFileOpen(AviFileHandle* file, const std::string& path, unsigned mode);
// The size at which the file goes on in a new RIFF list (kAviRiffSizeLimit unless set); only
// before the first frame.
AviResult AviFileSetRiffSizeLimit(AviFileHandle file, std::uint64_t bytes);
// The file's one video stream: Type "vids", Scale and Rate > 0. Type, Handler, Scale, Rate,
// SuggestedBufferSize, Quality and Frame go into the stream header.
AviResult AviFileCreateStream(AviFileHandle file, AviStreamHandle* stream, const AviStreamInfo& info);
// The compressor dialog for the streams; the options give its first settings (a zero Handler:
// full frames) and receive the chosen ones. False when the user cancels.
bool AviSaveOptions(int streamCount, AviStreamHandle* streams, AviCompressOptions** options);
// A stream that compresses the frames written to it into source.
AviResult AviMakeCompressedStream(AviStreamHandle* compressed, AviStreamHandle source,
                                  const AviCompressOptions& options);
// The format of the frames written: a 40-byte bitmap information header (24-bit BI_RGB on a
// compressed stream). Position 0 only; the format cannot change once set.
AviResult AviStreamSetFormat(AviStreamHandle stream, std::int32_t position, const void* format,
                             std::int32_t formatSize);
// One frame (samples = 1) at sample position start, which must not lie before the end of the
// stream; the positions in between stay empty and the previous frame lasts until start. On a
// compressed stream data is the bottom-up DIB pixel rows of the format.
AviResult AviStreamWrite(AviStreamHandle stream, std::int32_t start, std::int32_t samples, const void* data,
                         std::int32_t size, unsigned flags, std::int32_t* samplesWritten = nullptr,
                         std::int32_t* bytesWritten = nullptr);
// Frees the handle; returns how many references to the stream or file remain. A file is
// completed when the last reference goes: its last frame lasts as long as the one before it,
// and the indexes are written. A file that cannot be completed (a full disk) keeps its frames
// and plays without the indexes.
unsigned AviStreamRelease(AviStreamHandle stream);
unsigned AviFileRelease(AviFileHandle file);

}  // namespace platform
