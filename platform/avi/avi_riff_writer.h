#pragma once
// The file layout behind avi_file.h: one video stream as RIFF AVI, going on in OpenDML AVIX
// lists past the RIFF size limit.
//
//   RIFF 'AVI '  LIST 'hdrl' (avih, LIST 'strl' (strh, strf, indx), LIST 'odml' (dmlh))
//                LIST 'movi' (00dc chunks..., ix00)  idx1
//   RIFF 'AVIX'  LIST 'movi' (00dc chunks..., ix00)  ...
//
// A position left out between two frames is an empty chunk, so every reader (with or without
// an index) shows the previous frame until the next one. After each frame the headers are
// rewritten to cover exactly the chunks written so far (the committed end); anything past it
// (a chunk cut short by a crash or a full disk) is outside every list. The indexes follow when
// a RIFF list closes. After a failed write the file is cut back to the committed end and the
// writer takes no more frames; Complete still writes the indexes when they fit.
//
// A frame (or the first headers) that would leave less than FreeSpaceToKeep free on the file's
// disk, with the indexes still to come, is not written: the writer fails as on a full disk, so a
// fast unit cannot fill the disk, and the indexes and the rest of the system keep their room.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/avi/avi_file.h"
#include "platform/files/output_file.h"

namespace platform {

class AviRiffWriter {
 public:
  // Room in the super index: 256 RIFF lists of 1 GB, a quarter of a terabyte.
  static constexpr int kSuperIndexEntries = 256;

  // The larger of 64 MB and 2 % of the file system's size.
  static std::uint64_t FreeSpaceToKeep(std::uint64_t fileSystemSize);

  bool Create(const std::string& path);
  void SetRiffSizeLimit(std::uint64_t bytes) { riffSizeLimit_ = bytes; }
  // Type, Handler, Priority, Language, Scale, Rate, SuggestedBufferSize, Quality and Frame (edges
  // of 16 bits) go into the stream header.
  void SetStreamInfo(const AviStreamInfo& info) { info_ = info; }
  void SetHandler(std::uint32_t handler) { info_.Handler = handler; }
  // The stream format (a bitmap information header) and the id of its chunks ("00db" or
  // "00dc"); writes the headers of an empty file.
  bool SetFormat(const std::vector<std::uint8_t>& format, std::uint32_t chunkId);
  bool HasFormat() const { return !format_.empty(); }

  // Samples in the stream so far.
  std::uint32_t Length() const { return length_; }
  // One chunk at sample position start (>= Length()).
  bool WriteFrame(std::uint32_t start, const std::uint8_t* data, std::size_t size, bool keyFrame);
  // The last frame gets the length of the one before it, the last list its indexes; closes.
  bool Complete();

  bool Failed() const { return failed_; }
  bool TooLarge() const { return tooLarge_; }
  const std::string& LastError() const { return lastError_; }

 private:
  struct IndexEntry {
    std::uint64_t Position;  // of the chunk header
    std::uint32_t Size;
    bool KeyFrame;
  };
  struct Segment {
    std::uint64_t Start = 0;      // of its RIFF header
    std::uint64_t MoviList = 0;   // of its LIST 'movi' header
    std::uint64_t MoviEnd = 0;    // 0 while open
    std::uint64_t End = 0;        // 0 while open
    std::uint64_t IndexPosition = 0;
    std::uint32_t IndexSize = 0;
    std::uint32_t Samples = 0;
  };

  bool AppendChunks(std::uint32_t emptyChunks, const std::uint8_t* data, std::size_t size, bool keyFrame);
  bool CloseSegment();
  bool OpenSegment();
  bool Commit();
  // False, and failed, when writing bytes now and indexBytes at completion would leave less than
  // FreeSpaceToKeep on the file's disk.
  bool KeepsFreeSpace(std::uint64_t bytes, std::uint64_t indexBytes);
  bool Fail(const std::string& message);
  std::vector<std::uint8_t> MainHeader() const;
  // The RIFF 'AVIX' and LIST 'movi' headers; an open segment ends at openEnd.
  std::vector<std::uint8_t> ExtensionHeader(const Segment& segment, std::uint64_t openEnd) const;
  std::vector<std::uint8_t> StandardIndex(const Segment& segment) const;
  std::vector<std::uint8_t> LegacyIndex(const Segment& segment) const;
  std::uint64_t PendingIndexBytes(std::size_t extraEntries) const;

  OutputFile file_;
  AviStreamInfo info_;
  std::vector<std::uint8_t> format_;
  std::uint32_t chunkId_ = 0;
  std::uint64_t riffSizeLimit_ = 1ull << 30;

  std::vector<Segment> segments_;
  std::vector<IndexEntry> entries_;  // of the open segment
  std::uint64_t committedEnd_ = 0;
  std::uint64_t bytesUnchecked_ = 0;  // may be written before the free space is looked at again
  std::uint32_t length_ = 0;
  std::uint32_t largestChunk_ = 0;
  bool hasFrame_ = false;
  std::uint32_t lastFrameStart_ = 0;
  std::uint32_t lastFramePeriod_ = 1;
  bool hasLegacyIndex_ = false;
  bool failed_ = false;
  bool tooLarge_ = false;
  std::string lastError_;
};

}  // namespace platform
