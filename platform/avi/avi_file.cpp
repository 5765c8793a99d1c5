#include "platform/avi/avi_file.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/avi/avi_compressor.h"
#include "platform/avi/avi_riff_writer.h"
#include "platform/avi/dib_header.h"
#include "platform/core/error.h"
#include "platform/gui/dialogs.h"

namespace platform {

namespace {
std::atomic<int> initialisations{0};

// Empty positions one write may leave before its frame (each costs a chunk header).
constexpr std::int64_t kMaxEmptyPositions = 1 << 20;
constexpr std::int32_t kMaxChunkSize = 1 << 30;
constexpr std::uint64_t kSmallestRiffSizeLimit = 1 << 10;
constexpr std::uint64_t kLargestRiffSizeLimit = 1ull << 31;

AviResult Refuse(AviError error, const std::string& message) { return AviResult(error, message); }

bool FitsEdge(std::int32_t value) { return value >= -32768 && value <= 32767; }
}  // namespace

// Completes the file when the last reference goes.
struct AviFileState {
  AviRiffWriter writer;
  std::string path;
  bool hasStream = false;
  AviStreamInfo info;

  ~AviFileState() {
    if (hasStream && !writer.HasFormat()) {
      // No frame came: an empty stream whose format has the frame rectangle's size.
      DibHeader format;
      format.Width = std::max(1, info.Frame.Right - info.Frame.Left);
      format.Height = std::max(1, info.Frame.Bottom - info.Frame.Top);
      format.BitCount = 24;
      format.ImageSize = std::uint32_t(format.UncompressedSize());
      const auto bytes = format.Serialise();
      writer.SetFormat(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), FourCC("00db"));
    }
    writer.Complete();
  }
};

struct AviStreamState {
  std::shared_ptr<AviFileState> file;
  std::shared_ptr<AviStreamState> source;    // a compressed stream's stream in the file
  std::optional<AviCompressor> compressor;   // set on compressed streams
  std::vector<std::uint8_t> format;          // as set on this stream
  std::optional<DibHeader> frameFormat;
  bool hasCompressedStream = false;
};

struct AviFileObject {
  std::shared_ptr<AviFileState> state;
};

struct AviStreamObject {
  std::shared_ptr<AviStreamState> state;
};

std::uint32_t VideoForWindowsVersion() { return 0x010A0000; }

void AviFileInit() { ++initialisations; }

void AviFileExit() {
  int count = initialisations.load();
  while (count > 0 && !initialisations.compare_exchange_weak(count, count - 1)) {
  }
}

AviResult AviFileOpen(AviFileHandle* file, const std::string& path, unsigned mode) {
  if (!file) return Refuse(AviError::BadParameter, "No place for the file handle");
  *file = nullptr;
  if (initialisations.load() == 0) return Refuse(AviError::NotInitialised, "The AVI file library is not initialised");
  if (mode != (kAviOpenWrite | kAviOpenCreate))
    return Refuse(AviError::Unsupported, "AVI files can only be created for writing");
  auto state = std::make_shared<AviFileState>();
  state->path = path;
  if (!state->writer.Create(path)) return Refuse(AviError::FileError, state->writer.LastError());
  *file = new AviFileObject{std::move(state)};
  return {};
}

AviResult AviFileSetRiffSizeLimit(AviFileHandle file, std::uint64_t bytes) {
  if (!file) return Refuse(AviError::BadParameter, "No file");
  if (bytes < kSmallestRiffSizeLimit || bytes > kLargestRiffSizeLimit)
    return Refuse(AviError::BadParameter, "A RIFF size limit must lie between 1 KB and 2 GB");
  if (file->state->writer.HasFormat())
    return Refuse(AviError::Unsupported, "The RIFF size limit is set before the first frame");
  file->state->writer.SetRiffSizeLimit(bytes);
  return {};
}

AviResult AviFileCreateStream(AviFileHandle file, AviStreamHandle* stream, const AviStreamInfo& info) {
  if (!file || !stream) return Refuse(AviError::BadParameter, "No file or no place for the stream handle");
  *stream = nullptr;
  AviFileState& state = *file->state;
  if (info.Type != FourCC("vids")) return Refuse(AviError::Unsupported, "Only video streams can be created");
  if (state.hasStream) return Refuse(AviError::Unsupported, "A file holds one video stream");
  if (info.Scale == 0 || info.Rate == 0) return Refuse(AviError::BadParameter, "A stream needs a scale and a rate");
  const AviStreamInfo::FrameRect& frame = info.Frame;
  if (!FitsEdge(frame.Left) || !FitsEdge(frame.Top) || !FitsEdge(frame.Right) || !FitsEdge(frame.Bottom))
    return Refuse(AviError::BadParameter, "The frame rectangle does not fit the stream header");
  state.writer.SetStreamInfo(info);
  state.info = info;
  state.hasStream = true;
  auto created = std::make_shared<AviStreamState>();
  created->file = file->state;
  *stream = new AviStreamObject{std::move(created)};
  return {};
}

bool AviSaveOptions(int streamCount, AviStreamHandle* streams, AviCompressOptions** options) {
  if (streamCount < 1 || !streams || !options || !options[0]) return false;
  const AviCompressOptions& first = *options[0];
  CompressorChoice choice;
  if (first.Handler == kAviMotionJpegHandler) {
    choice.Kind = CompressorChoice::Compressor::MotionJpeg;
    if (first.Quality <= 10000) choice.Quality = std::clamp(int((first.Quality + 50) / 100), 1, 100);
  }
  if (!Dialogs().ExecuteCompressorDialog(choice)) return false;
  const bool motionJpeg = choice.Kind == CompressorChoice::Compressor::MotionJpeg;
  for (int i = 0; i < streamCount; ++i) {
    if (!options[i]) continue;
    *options[i] = AviCompressOptions{};
    options[i]->Type = FourCC("vids");
    options[i]->Handler = motionJpeg ? kAviMotionJpegHandler : kAviFullFramesHandler;
    options[i]->Quality = motionJpeg ? std::uint32_t(std::clamp(choice.Quality, 1, 100)) * 100 : kAviDefaultQuality;
  }
  return true;
}

AviResult AviMakeCompressedStream(AviStreamHandle* compressed, AviStreamHandle source,
                                  const AviCompressOptions& options) {
  if (!compressed || !source) return Refuse(AviError::BadParameter, "No source stream or no place for the stream");
  *compressed = nullptr;
  AviStreamState& file = *source->state;
  if (file.source || file.hasCompressedStream)
    return Refuse(AviError::Unsupported, "Only one compressed stream can be made on a stream of a file");
  if (file.file->writer.HasFormat()) return Refuse(AviError::Unsupported, "The stream already has its format");
  std::optional<AviCompressor> compressor = AviCompressor::ForOptions(options);
  if (!compressor) return Refuse(AviError::NoCompressor, "There is no compressor for the chosen handler");
  auto made = std::make_shared<AviStreamState>();
  made->file = file.file;
  made->source = source->state;
  made->compressor = std::move(compressor);
  file.hasCompressedStream = true;
  *compressed = new AviStreamObject{std::move(made)};
  return {};
}

AviResult AviStreamSetFormat(AviStreamHandle stream, std::int32_t position, const void* format,
                             std::int32_t formatSize) {
  if (!stream || !format || formatSize < 0) return Refuse(AviError::BadParameter, "No stream or no format");
  AviStreamState& state = *stream->state;
  const auto* first = static_cast<const std::uint8_t*>(format);
  std::vector<std::uint8_t> bytes(first, first + formatSize);
  if (!state.format.empty()) {
    if (position == 0 && bytes == state.format) return {};
    return Refuse(AviError::Unsupported, "The format of a stream cannot change");
  }
  if (position != 0) return Refuse(AviError::Unsupported, "The format is set at position 0");
  const std::optional<DibHeader> header = DibHeader::Parse(format, std::size_t(formatSize));
  if (!header) return Refuse(AviError::BadFormat, "The format is not a bitmap information header");
  AviRiffWriter& writer = state.file->writer;
  if (writer.HasFormat()) return Refuse(AviError::Unsupported, "The file's stream already has its format");
  std::vector<std::uint8_t> fileFormat = bytes;
  std::uint32_t chunkId = header->Compression == DibHeader::kUncompressed ? FourCC("00db") : FourCC("00dc");
  if (state.compressor) {
    std::optional<std::vector<std::uint8_t>> output = state.compressor->OutputFormat(*header);
    if (!output) return Refuse(AviError::BadFormat, "Frames must be 24-bit uncompressed bitmaps of at most 32767 x 32767");
    fileFormat = std::move(*output);
    chunkId = state.compressor->ChunkId();
    writer.SetHandler(state.compressor->Handler());
  }
  if (!writer.SetFormat(fileFormat, chunkId)) return Refuse(AviError::FileError, writer.LastError());
  state.format = std::move(bytes);
  state.frameFormat = header;
  if (state.source) state.source->format = fileFormat;
  return {};
}

AviResult AviStreamWrite(AviStreamHandle stream, std::int32_t start, std::int32_t samples, const void* data,
                         std::int32_t size, unsigned flags, std::int32_t* samplesWritten, std::int32_t* bytesWritten) {
  if (samplesWritten) *samplesWritten = 0;
  if (bytesWritten) *bytesWritten = 0;
  if (!stream || !data || size < 0) return Refuse(AviError::BadParameter, "No stream or no frame");
  AviStreamState& state = *stream->state;
  AviRiffWriter& writer = state.file->writer;
  if (state.format.empty()) return Refuse(AviError::BadFormat, "The stream has no format yet");
  if (samples != 1) return Refuse(AviError::Unsupported, "Frames are written one at a time");
  if (start < 0 || std::uint32_t(start) < writer.Length())
    return Refuse(AviError::BadParameter, "The position has been written already");
  if (std::int64_t(start) - writer.Length() > kMaxEmptyPositions)
    return Refuse(AviError::BadParameter, "The position lies too far beyond the end of the stream");
  if (writer.Failed()) {
    return Refuse(writer.TooLarge() ? AviError::TooLarge : AviError::FileError, writer.LastError());
  }
  std::span<const std::uint8_t> chunk(static_cast<const std::uint8_t*>(data), std::size_t(size));
  bool keyFrame = (flags & kAviKeyFrame) != 0;
  if (state.compressor) {
    const DibHeader& format = *state.frameFormat;
    if (std::uint64_t(size) < format.UncompressedSize()) return Refuse(AviError::BadParameter, "The frame is shorter than its format");
    try {
      chunk = state.compressor->Compress(format, chunk.data());
    } catch (const Error& error) {
      return Refuse(AviError::BadFormat, error.Message());
    }
    keyFrame = true;  // both compressors make whole pictures only
  }
  if (chunk.size() > std::size_t(kMaxChunkSize)) return Refuse(AviError::BadParameter, "The frame is larger than 1 GB");
  if (!writer.WriteFrame(std::uint32_t(start), chunk.data(), chunk.size(), keyFrame)) {
    return Refuse(writer.TooLarge() ? AviError::TooLarge : AviError::FileError, writer.LastError());
  }
  if (samplesWritten) *samplesWritten = 1;
  if (bytesWritten) *bytesWritten = std::int32_t(chunk.size());
  return {};
}

unsigned AviStreamRelease(AviStreamHandle stream) {
  if (!stream) return 0;
  std::shared_ptr<AviStreamState> state = std::move(stream->state);
  delete stream;
  return unsigned(state.use_count() - 1);
}

unsigned AviFileRelease(AviFileHandle file) {
  if (!file) return 0;
  std::shared_ptr<AviFileState> state = std::move(file->state);
  delete file;
  return unsigned(state.use_count() - 1);
}

}  // namespace platform
