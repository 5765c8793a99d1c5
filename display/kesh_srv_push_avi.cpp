#include "display/kesh_srv_push_avi.h"

#include <algorithm>
#include <filesystem>

#include "platform/avi/dib_header.h"
#include "platform/avi/pixel_rows.h"
#include "platform/gui/dialogs.h"

namespace {
constexpr std::uint32_t kOldestUsableLibrary = 0x0109FFFF;  // versions above: 1.10 and later
constexpr std::int32_t kSamplesPerFrame = 10;

bool LibraryUsable() { return platform::VideoForWindowsVersion() > kOldestUsableLibrary; }
}  // namespace

TKeshSrvPushAVI::TKeshSrvPushAVI(const std::string& fileName, int width, int height)
    : FileName(fileName), Width(width), Height(height), CompressOptionsList{&CompressOptions} {
  if (LibraryUsable()) {
    platform::AviFileInit();
  } else {
    Enabled = false;
  }
}

TKeshSrvPushAVI::~TKeshSrvPushAVI() {
  if (VideoStream) platform::AviStreamRelease(VideoStream);
  if (CompressedStream) platform::AviStreamRelease(CompressedStream);
  if (TextStream) platform::AviStreamRelease(TextStream);
  if (AviFile) platform::AviFileRelease(AviFile);
  if (LibraryUsable()) platform::AviFileExit();
  if (FileCreated && FrameCount == 0 && !Enabled) {
    std::error_code ignored;  // a file that cannot be removed stays as an AVI file without frames
    std::filesystem::remove(FileName, ignored);
  }
}

bool TKeshSrvPushAVI::Disable(const platform::AviResult& failure) {
  if (FailureText.empty()) FailureText = failure.Message();
  Enabled = false;
  Busy = false;
  return false;
}

bool TKeshSrvPushAVI::StopWriting(const platform::AviResult& failure) {
  if (Enabled) {
    platform::ShowErrorBox(FrameCount == 0
                               ? "Recording could not start. " + failure.Message() + "."
                               : "Recording stopped. " + failure.Message() + ". The frames recorded so far are kept.");
  }
  return Disable(failure);
}

bool TKeshSrvPushAVI::Open(int width, int height, const platform::AviCompressOptions* remembered) {
  const platform::AviResult opened =
      platform::AviFileOpen(&AviFile, FileName, platform::kAviOpenWrite | platform::kAviOpenCreate);
  if (!opened.Ok()) return Disable(opened);
  FileCreated = true;
  StreamInfo = platform::AviStreamInfo{};
  StreamInfo.Type = platform::FourCC("vids");
  StreamInfo.Handler = 0;
  StreamInfo.Scale = 1;
  StreamInfo.Rate = 15;
  StreamInfo.SuggestedBufferSize = std::uint32_t(width) * std::uint32_t(height) * 3;
  StreamInfo.Frame = {0, 0, width, height};
  const platform::AviResult created = platform::AviFileCreateStream(AviFile, &VideoStream, StreamInfo);
  if (!created.Ok()) return Disable(created);
  CompressOptions = remembered ? *remembered : platform::AviCompressOptions{};
  if (!platform::AviSaveOptions(1, &VideoStream, CompressOptionsList)) return Disable();
  const platform::AviResult made = platform::AviMakeCompressedStream(&CompressedStream, VideoStream, CompressOptions);
  return made.Ok() || Disable(made);
}

bool TKeshSrvPushAVI::AddFrame(const platform::Bitmap& bitmap) {
  if (!Enabled || bitmap.Empty()) return false;
  Busy = true;
  const std::optional<Dib> dib = BitmapToDib(bitmap, 24);
  if (!dib) {
    Busy = false;
    return false;
  }
  const std::optional<platform::DibHeader> header = platform::DibHeader::Parse(dib->data(), dib->size());
  if ((Width >= 0 && header->Width != Width) || (Height >= 0 && header->Height != Height)) {
    Busy = false;
    return false;
  }
  Width = header->Width;
  Height = header->Height;
  if (FrameCount == 0 && !SetStreamFormat(*dib)) {
    // Disabled; the write below is attempted all the same.
  }
  const std::size_t bitsOffset = platform::DibHeader::kSize + std::size_t(header->ColoursUsed) * 4;
  const platform::AviResult written =
      platform::AviStreamWrite(CompressedStream, FrameCount * kSamplesPerFrame, 1, dib->data() + bitsOffset,
                               std::int32_t(header->ImageSize), platform::kAviKeyFrame);
  if (!written.Ok()) return StopWriting(written);
  ++FrameCount;
  Busy = false;
  return true;
}

bool TKeshSrvPushAVI::SetStreamFormat(const Dib& dib) {
  const std::optional<platform::DibHeader> header = platform::DibHeader::Parse(dib.data(), dib.size());
  const std::int32_t formatSize = std::int32_t(platform::DibHeader::kSize + (header ? header->ColoursUsed : 0) * 4);
  if (!header) return Disable();
  const platform::AviResult set = platform::AviStreamSetFormat(CompressedStream, 0, dib.data(), formatSize);
  return set.Ok() || StopWriting(set);
}

std::optional<TKeshSrvPushAVI::Dib> TKeshSrvPushAVI::BitmapToDib(const platform::Bitmap& bitmap,
                                                                 int bitsPerPixel) const {
  if (bitmap.Empty() || bitsPerPixel != 24) return std::nullopt;
  const std::uint32_t rowSize = platform::DibHeader::RowSize(bitmap.Width(), bitsPerPixel);
  platform::DibHeader header;
  header.Width = bitmap.Width();
  header.Height = bitmap.Height();  // positive: bottom-up rows
  header.BitCount = std::uint16_t(bitsPerPixel);
  header.ImageSize = rowSize * std::uint32_t(bitmap.Height());
  Dib dib(platform::DibHeader::kSize + header.ImageSize);
  const auto headerBytes = header.Serialise();
  std::copy(headerBytes.begin(), headerBytes.end(), dib.data());
  std::uint8_t* rows = dib.data() + platform::DibHeader::kSize;
  platform::CopyRowsReversedSwappingRedAndBlue(bitmap.Pixels(), std::size_t(bitmap.BytesPerLine()), rows, rowSize,
                                               bitmap.Width(), bitmap.Height());
  const std::size_t pixelBytes = std::size_t(bitmap.BytesPerLine());
  if (pixelBytes < rowSize) {
    for (int y = 0; y < bitmap.Height(); ++y) std::fill_n(rows + y * std::size_t(rowSize) + pixelBytes, rowSize - pixelBytes, 0);
  }
  return dib;
}
