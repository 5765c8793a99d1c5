#pragma once
// The AVI writer of a recording: created by the viewer control's SaveAVI, fed one captioned
// frame per picture of channel 0, destroyed by StopAVI (which closes the file). Frames go
// through the platform's AVI file library into a compressed stream, frame k at sample position
// 10 k of a 15-samples-a-second stream, so each lasts 2/3 s. After any failure the writer is
// disabled and writes nothing more; the frames written so far stay in the file. A file that
// got no frame because the recording failed or never started (a cancelled compressor dialog)
// is removed with the writer.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/avi/avi_file.h"
#include "platform/media/bitmap.h"

class TKeshSrvPushAVI {
 public:
  // A packed device-independent bitmap: the 40-byte header, the palette, the pixel rows.
  class Dib {
   public:
    explicit Dib(std::size_t size) : bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(size)), size_(size) {}
    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }

   private:
    std::unique_ptr<std::uint8_t[]> bytes_;  // every byte is written by BitmapToDib: no clearing pass
    std::size_t size_;
  };

  // width and height: the size of the frames to come (negative: the first frame sets it).
  TKeshSrvPushAVI(const std::string& fileName, int width, int height);
  ~TKeshSrvPushAVI();
  TKeshSrvPushAVI(const TKeshSrvPushAVI&) = delete;
  TKeshSrvPushAVI& operator=(const TKeshSrvPushAVI&) = delete;

  // Creates the file and its compressed stream; width x height is the stream's frame
  // rectangle. The compressor dialog opens with remembered (the choice of the control's last
  // recording) when given.
  bool Open(int width, int height, const platform::AviCompressOptions* remembered = nullptr);
  // Appends the bitmap as a key frame; false when it was not written (a frame of another size
  // is dropped silently). A failed format or write shows why and disables the writer.
  bool AddFrame(const platform::Bitmap& bitmap);
  bool SetStreamFormat(const Dib& dib);
  // Null for an empty bitmap or a depth other than 24 bits.
  std::optional<Dib> BitmapToDib(const platform::Bitmap& bitmap, int bitsPerPixel) const;

  // The compressor chosen in Open.
  const platform::AviCompressOptions& ChosenOptions() const { return CompressOptions; }
  int Frames() const { return FrameCount; }
  bool IsEnabled() const { return Enabled; }
  bool IsBusy() const { return Busy; }
  const std::string& Path() const { return FileName; }
  // Why the writer could not open its file or stopped writing; empty while nothing failed.
  const std::string& Problem() const { return FailureText; }

 private:
  // Writes nothing more; the first failure's message is kept as the problem.
  bool Disable(const platform::AviResult& failure = {});
  // A failed format or write: says why (once) and disables the writer.
  bool StopWriting(const platform::AviResult& failure);

  std::string FileName;
  int Width;
  int Height;
  platform::AviStreamInfo StreamInfo;
  platform::AviFileHandle AviFile = nullptr;
  platform::AviStreamHandle VideoStream = nullptr;
  platform::AviStreamHandle CompressedStream = nullptr;
  platform::AviStreamHandle TextStream = nullptr;  // never created
  platform::AviCompressOptions CompressOptions;
  platform::AviCompressOptions* CompressOptionsList[1];
  int FrameCount = 0;
  bool Enabled = true;
  std::atomic<bool> Busy{false};  // StopAVI waits while a frame is being added
  bool FileCreated = false;  // by Open: removed again when no frame reached it
  std::string FailureText;
};
