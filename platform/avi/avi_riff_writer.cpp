/*
 * Builds the bytes of an AVI file in memory buffers and keeps the file and its headers in step.
 * Create comes first, then SetFormat, which opens the first segment; WriteFrame relies on that
 * segment, and Complete ends the file. A frame passes the free-space check, may close one segment
 * and open the next, is appended with its index entries, and is then made part of the file by
 * Commit. The shared state is segments_, entries_ of the open segment, length_ and committedEnd_,
 * the point Fail cuts back to.
 */
#include "platform/avi/avi_riff_writer.h"

#include <algorithm>

#include "platform/avi/dib_header.h"
#include "platform/core/little_endian.h"
#include "platform/files/disk_space.h"

namespace platform {

namespace {
// The size field of a chunk leaves out these 8 bytes (id and size). A list has 4 more for its
// type, and those do count in its size, so an empty list says 4.
constexpr std::uint32_t kChunkHeaderSize = 8;
constexpr std::uint32_t kListHeaderSize = 12;
constexpr std::uint32_t kMainHeaderSize = 56;    // avih
constexpr std::uint32_t kStreamHeaderSize = 56;  // strh
constexpr std::uint32_t kSuperIndexHeaderSize = 24;
// 8 bytes of file position, 4 of index size and 4 of sample count.
constexpr std::uint32_t kSuperIndexEntrySize = 16;
constexpr std::uint32_t kStandardIndexHeaderSize = 24;
constexpr std::uint32_t kStandardIndexEntrySize = 8;
constexpr std::uint32_t kLegacyIndexEntrySize = 16;
constexpr std::uint32_t kExtendedHeaderSize = 248;  // dmlh

constexpr std::uint32_t kHasIndex = 0x10;         // avih flags
constexpr std::uint32_t kTrustChunkType = 0x800;  // avih flags
constexpr std::uint32_t kIndexKeyFrame = 0x10;    // idx1 flags
constexpr std::uint32_t kNotKeyFrame = 0x80000000u;  // ix00 size bit
constexpr std::uint8_t kIndexOfIndexes = 0;
constexpr std::uint8_t kIndexOfChunks = 1;

constexpr std::uint64_t kMegabyte = 1 << 20;
constexpr std::uint64_t kLeastFreeSpace = 64 * kMegabyte;
constexpr std::uint64_t kFreeSpaceShare = 50;  // 2 %
// Written at most between two looks at the free space, so that others filling the disk are seen.
constexpr std::uint64_t kMostBytesUnchecked = 16 * kMegabyte;

void ChunkHeader(LittleEndianWriter& out, const char (&id)[5], std::uint32_t size) {
  out.U32(FourCC(id));
  out.U32(size);
}

void ListHeader(LittleEndianWriter& out, const char (&id)[5], std::uint32_t size, const char (&type)[5]) {
  ChunkHeader(out, id, size);
  out.U32(FourCC(type));
}

// Holds a value too large for a 32-bit field at the maximum; a plain cast would wrap 4 GB + 10 to
// 10.
std::uint32_t Clamp32(std::uint64_t value) { return std::uint32_t(std::min<std::uint64_t>(value, 0xFFFFFFFFu)); }
}  // namespace

std::uint64_t AviRiffWriter::FreeSpaceToKeep(std::uint64_t fileSystemSize) {
  // The share takes over above 3200 MB (3200 / 50 = 64): a 100 GB file system keeps 2 GB, a 1 GB
  // one keeps 64 MB.
  return std::max(kLeastFreeSpace, fileSystemSize / kFreeSpaceShare);
}

bool AviRiffWriter::Create(const std::string& path) {
  if (file_.Create(path)) return true;
  lastError_ = file_.LastError();
  failed_ = true;
  return false;
}

bool AviRiffWriter::SetFormat(const std::vector<std::uint8_t>& format, std::uint32_t chunkId) {
  format_ = format;
  chunkId_ = chunkId;
  segments_.assign(1, Segment{});
  const std::vector<std::uint8_t> header = MainHeader();
  // The header ends with the 12 bytes of the LIST 'movi' header, so the list starts that far
  // before its end. With a 40-byte format the header has 4620 bytes and MoviList is 4608.
  segments_.front().MoviList = header.size() - kListHeaderSize;
  bool written = KeepsFreeSpace(header.size(), PendingIndexBytes(0));
  if (written && !file_.Append(header.data(), header.size())) written = Fail(file_.LastError());
  if (!written) {
    segments_.clear();  // no headers: the file stays empty, and Complete adds no indexes to it
    return false;
  }
  committedEnd_ = file_.Size();
  return true;
}

bool AviRiffWriter::WriteFrame(std::uint32_t start, const std::uint8_t* data, std::size_t size, bool keyFrame) {
  if (failed_) return false;
  // Unsigned, so start must not be below length_, or the difference wraps to a huge count.
  const std::uint32_t emptyChunks = start - length_;
  // Chunks are padded to an even length. With length_ 3, start 5 and 101 bytes of data: 2 * 8 for
  // the empty chunks, 8 + 101 + 1 for the frame, 126 in all.
  const std::uint64_t groupBytes =
      std::uint64_t(emptyChunks) * kChunkHeaderSize + kChunkHeaderSize + size + (size & 1);
  const std::uint64_t segmentBytes = committedEnd_ - segments_.back().Start;
  const std::uint64_t indexBytes = PendingIndexBytes(emptyChunks + 1);
  if (!KeepsFreeSpace(groupBytes, indexBytes)) return false;
  // The indexes count towards the limit because they are written into the same RIFF list. A
  // segment without entries is never closed here, so a single frame larger than the limit still
  // gets written, in a list of its own.
  if (!entries_.empty() && segmentBytes + groupBytes + indexBytes > riffSizeLimit_) {
    if (!CloseSegment() || !OpenSegment()) return false;
  }
  if (!AppendChunks(emptyChunks, data, size, keyFrame)) return false;
  // Needs the start of the previous frame, so it comes before lastFrameStart_ is replaced. The
  // first frame leaves the period at 1.
  if (hasFrame_) lastFramePeriod_ = start - lastFrameStart_;
  hasFrame_ = true;
  lastFrameStart_ = start;
  largestChunk_ = std::max(largestChunk_, std::uint32_t(size));
  return Commit();
}

bool AviRiffWriter::AppendChunks(std::uint32_t emptyChunks, const std::uint8_t* data, std::size_t size,
                                 bool keyFrame) {
  // The empty chunks and the header of the data chunk go out in one append. With null data only
  // empty chunks are written, which is how Complete extends the last frame.
  std::vector<std::uint8_t> headers;
  LittleEndianWriter out(headers);
  for (std::uint32_t i = 0; i < emptyChunks; ++i) {
    out.U32(chunkId_);
    out.U32(0);
  }
  if (data) {
    out.U32(chunkId_);
    out.U32(std::uint32_t(size));
  }
  const std::uint64_t first = file_.Size();
  const std::uint8_t pad = 0;
  if (!file_.Append(headers.data(), headers.size()) || (data && !file_.Append(data, size)) ||
      (data && (size & 1) && !file_.Append(&pad, 1))) {
    return Fail(file_.LastError());
  }
  // Entries and length_ change only after every append has succeeded, so after a failure they
  // still describe the file as Fail has cut it back. Empty chunks get entries too, since each one
  // stands for a sample.
  for (std::uint32_t i = 0; i < emptyChunks; ++i) entries_.push_back({first + i * kChunkHeaderSize, 0, false});
  if (data) entries_.push_back({first + std::uint64_t(emptyChunks) * kChunkHeaderSize, std::uint32_t(size), keyFrame});
  length_ += emptyChunks + (data ? 1 : 0);
  return true;
}

bool AviRiffWriter::Complete() {
  // Nothing is left to do when Create failed or the file is already closed; the result still tells
  // of an earlier failure.
  if (!file_.IsOpen()) return !failed_;
  if (segments_.empty()) {  // no format, so nothing written
    file_.Close();
    return !failed_;
  }
  // After a failure the file stands at its committed end, where the rest still belongs.
  if (segments_.back().MoviEnd == 0) {
    // Frames at 0, 1 and 4 give a last period of 3, so two empty chunks follow and the stream ends
    // at 7.
    if (hasFrame_ && lastFramePeriod_ > 1 && AppendChunks(lastFramePeriod_ - 1, nullptr, 0, false)) Commit();
    CloseSegment();
  }
  if (!file_.Close() && !failed_) Fail(file_.LastError());
  return !failed_;
}

std::uint64_t AviRiffWriter::PendingIndexBytes(std::size_t extraEntries) const {
  // Ten entries in the first segment need 32 + 80 bytes for ix00 and 8 + 160 for idx1, 280 in all;
  // in a later segment, which has no idx1, 112.
  const std::uint64_t entries = entries_.size() + extraEntries;
  std::uint64_t bytes = kChunkHeaderSize + kStandardIndexHeaderSize + entries * kStandardIndexEntrySize;
  if (segments_.size() == 1) bytes += kChunkHeaderSize + entries * kLegacyIndexEntrySize;
  return bytes;
}

bool AviRiffWriter::CloseSegment() {
  // Works on a copy: if an append fails, the segment in segments_ stays open with its entries, and
  // Complete can try to close it again.
  Segment closed = segments_.back();
  closed.IndexPosition = file_.Size();
  const std::vector<std::uint8_t> standardIndex = StandardIndex(closed);
  if (!file_.Append(standardIndex.data(), standardIndex.size())) return Fail(file_.LastError());
  closed.IndexSize = std::uint32_t(standardIndex.size());
  // Taken between the two indexes: ix00 lies inside the 'movi' list, idx1 after it but still
  // inside the RIFF list, which End closes.
  closed.MoviEnd = file_.Size();
  const bool first = segments_.size() == 1;
  if (first) {
    const std::vector<std::uint8_t> legacyIndex = LegacyIndex(closed);
    if (!file_.Append(legacyIndex.data(), legacyIndex.size())) return Fail(file_.LastError());
  }
  std::uint32_t earlierSamples = 0;
  for (std::size_t i = 0; i + 1 < segments_.size(); ++i) earlierSamples += segments_[i].Samples;
  // length_ counts the samples of the whole stream, so those of the earlier segments are taken
  // off.
  closed.Samples = length_ - earlierSamples;
  closed.End = file_.Size();
  segments_.back() = closed;
  hasLegacyIndex_ = hasLegacyIndex_ || first;
  // Must come after both indexes are built, as they are made from these entries. The next segment
  // starts with none.
  entries_.clear();
  return Commit();
}

bool AviRiffWriter::OpenSegment() {
  // Each segment needs one super index entry, and that table has a fixed size inside the header,
  // so it cannot grow once frames follow it.
  if (segments_.size() == std::size_t(kSuperIndexEntries)) {
    tooLarge_ = true;
    return Fail(file_.Path() + " has reached the largest size this recording can index");
  }
  Segment opened;
  opened.Start = file_.Size();
  opened.MoviList = opened.Start + kListHeaderSize;
  segments_.push_back(opened);
  // An empty list ends right after its two headers, 24 bytes from Start, which gives a RIFF size
  // of 16 and a 'movi' size of 4.
  const std::vector<std::uint8_t> header = ExtensionHeader(opened, opened.Start + 2 * kListHeaderSize);
  if (!file_.Append(header.data(), header.size())) {
    segments_.pop_back();
    return Fail(file_.LastError());
  }
  return Commit();
}

bool AviRiffWriter::Commit() {
  // Set before the headers are built, because an open segment takes its end from it. The chunks
  // are already in the file by then, so the headers never cover bytes that were not appended.
  committedEnd_ = file_.Size();
  if (segments_.size() > 1) {
    const std::vector<std::uint8_t> extension = ExtensionHeader(segments_.back(), committedEnd_);
    if (!file_.WriteAt(segments_.back().Start, extension.data(), extension.size())) return Fail(file_.LastError());
  }
  const std::vector<std::uint8_t> header = MainHeader();
  if (!file_.WriteAt(0, header.data(), header.size())) return Fail(file_.LastError());
  return true;
}

// The disk is asked again only once half the room it had left has been written (at most
// kMostBytesUnchecked), so a recording with plenty of room asks seldom and one near the limit
// at every frame.
bool AviRiffWriter::KeepsFreeSpace(std::uint64_t bytes, std::uint64_t indexBytes) {
  if (bytes + indexBytes <= bytesUnchecked_) {
    // Only the bytes written now are used up; the index bytes are still to come and are counted
    // afresh at each call.
    bytesUnchecked_ -= bytes;
    return true;
  }
  const std::optional<DiskSpace> space = DiskSpaceOf(file_.Path());
  if (!space) return true;  // the system cannot tell: a full disk still fails the write itself
  const std::uint64_t keep = FreeSpaceToKeep(space->Size);
  // Avoids unsigned wrap-around when less than the reserve is already free.
  const std::uint64_t room = space->Available > keep ? space->Available - keep : 0;
  if (room < bytes + indexBytes) {
    return Fail("Could not write " + file_.Path() + ": less than " +
                std::to_string((keep + kMegabyte - 1) / kMegabyte) + " MB would be left free on its disk");
  }
  // With 9 MB of room and 1 MB to write, the next 4 MB pass without asking the disk.
  bytesUnchecked_ = std::min((room - bytes) / 2, kMostBytesUnchecked);
  return true;
}

bool AviRiffWriter::Fail(const std::string& message) {
  // The first message is kept, since later failures, such as those while completing, tend to
  // follow from it. The false result lets callers return the call directly.
  if (!failed_) lastError_ = message;
  failed_ = true;
  if (file_.IsOpen()) file_.TruncateTo(committedEnd_);
  return false;
}

// The length depends only on the format's size, not on the state of the recording, so Commit can
// write it over the old header without touching the chunks behind it.
std::vector<std::uint8_t> AviRiffWriter::MainHeader() const {
  const Segment& first = segments_.front();
  const std::uint64_t firstEnd = first.End ? first.End : committedEnd_;
  const std::uint64_t firstMoviEnd = first.MoviEnd ? first.MoviEnd : committedEnd_;
  const std::optional<DibHeader> format = DibHeader::Parse(format_.data(), format_.size());
  const std::uint32_t formatBytes = std::uint32_t(format_.size() + (format_.size() & 1));
  const std::uint32_t superIndexBytes = kSuperIndexHeaderSize + kSuperIndexEntries * kSuperIndexEntrySize;
  const std::uint32_t strlSize = 4 + (kChunkHeaderSize + kStreamHeaderSize) + (kChunkHeaderSize + formatBytes) +
                                 (kChunkHeaderSize + superIndexBytes);
  const std::uint32_t odmlSize = 4 + kChunkHeaderSize + kExtendedHeaderSize;
  const std::uint32_t hdrlSize =
      4 + (kChunkHeaderSize + kMainHeaderSize) + (kChunkHeaderSize + strlSize) + (kChunkHeaderSize + odmlSize);
  const std::uint64_t samplesPerSecond = info_.Scale ? info_.Rate / info_.Scale : 0;
  // avih counts the frames of the first RIFF list only, while strh and dmlh get the length of the
  // whole stream.
  const std::uint32_t firstSamples = segments_.size() > 1 || first.MoviEnd ? first.Samples : length_;

  std::vector<std::uint8_t> bytes;
  LittleEndianWriter out(bytes);
  ListHeader(out, "RIFF", Clamp32(firstEnd - kChunkHeaderSize), "AVI ");
  ListHeader(out, "LIST", hdrlSize, "hdrl");

  ChunkHeader(out, "avih", kMainHeaderSize);
  // Microseconds per frame, rounded to nearest: Scale 1001 and Rate 30000 give 33367.
  out.U32(info_.Rate ? std::uint32_t((1000000ull * info_.Scale + info_.Rate / 2) / info_.Rate) : 0);
  out.U32(Clamp32(std::uint64_t(largestChunk_) * samplesPerSecond));
  out.U32(0);  // padding granularity
  out.U32(kTrustChunkType | (hasLegacyIndex_ ? kHasIndex : 0));
  out.U32(firstSamples);
  out.U32(0);  // initial frames
  out.U32(1);  // streams
  out.U32(std::max(info_.SuggestedBufferSize, largestChunk_));
  out.U32(format ? std::uint32_t(format->Width) : 0);
  out.U32(format ? std::uint32_t(format->Height < 0 ? -format->Height : format->Height) : 0);
  out.Zeros(16);

  ListHeader(out, "LIST", strlSize, "strl");
  ChunkHeader(out, "strh", kStreamHeaderSize);
  out.U32(info_.Type);
  out.U32(info_.Handler);
  out.U32(0);  // flags
  out.U16(info_.Priority);
  out.U16(info_.Language);
  out.U32(0);  // initial frames
  out.U32(info_.Scale);
  out.U32(info_.Rate);
  out.U32(0);  // start
  out.U32(length_);
  out.U32(info_.SuggestedBufferSize);
  out.U32(info_.Quality);
  out.U32(0);  // sample size: one frame per chunk
  for (std::int32_t edge : {info_.Frame.Left, info_.Frame.Top, info_.Frame.Right, info_.Frame.Bottom})
    out.U16(std::uint16_t(edge));

  ChunkHeader(out, "strf", std::uint32_t(format_.size()));
  out.Bytes(format_.data(), format_.size());
  out.Zeros(formatBytes - format_.size());

  // The super index lists the standard index of every closed RIFF list.
  std::uint32_t indexed = 0;
  for (const Segment& segment : segments_) indexed += segment.MoviEnd ? 1 : 0;
  ChunkHeader(out, "indx", superIndexBytes);
  out.U16(4);  // longs per entry
  out.U16(kIndexOfIndexes << 8);
  out.U32(indexed);
  out.U32(chunkId_);
  out.Zeros(12);
  for (const Segment& segment : segments_) {
    if (!segment.MoviEnd) continue;
    out.U64(segment.IndexPosition);
    out.U32(segment.IndexSize);
    out.U32(segment.Samples);
  }
  // Unused entries are filled with zeros to keep the header's length fixed: with 3 closed
  // segments, 253 * 16 bytes.
  out.Zeros(std::size_t(kSuperIndexEntries - indexed) * kSuperIndexEntrySize);

  ListHeader(out, "LIST", odmlSize, "odml");
  ChunkHeader(out, "dmlh", kExtendedHeaderSize);
  out.U32(length_);
  out.Zeros(kExtendedHeaderSize - 4);

  // Position of the 'movi' type, from which the list's size counts.
  const std::uint64_t moviData = out.Size() + kChunkHeaderSize;
  ListHeader(out, "LIST", Clamp32(firstMoviEnd > moviData ? firstMoviEnd - moviData : 4), "movi");
  return bytes;
}

std::vector<std::uint8_t> AviRiffWriter::ExtensionHeader(const Segment& segment, std::uint64_t openEnd) const {
  const std::uint64_t end = segment.End ? segment.End : openEnd;
  const std::uint64_t moviEnd = segment.MoviEnd ? segment.MoviEnd : openEnd;
  std::vector<std::uint8_t> bytes;
  LittleEndianWriter out(bytes);
  ListHeader(out, "RIFF", Clamp32(end - segment.Start - kChunkHeaderSize), "AVIX");
  ListHeader(out, "LIST", Clamp32(moviEnd - segment.MoviList - kChunkHeaderSize), "movi");
  return bytes;
}

std::vector<std::uint8_t> AviRiffWriter::StandardIndex(const Segment& segment) const {
  std::vector<std::uint8_t> bytes;
  LittleEndianWriter out(bytes);
  ChunkHeader(out, "ix00", Clamp32(kStandardIndexHeaderSize + entries_.size() * kStandardIndexEntrySize));
  out.U16(2);  // longs per entry
  out.U16(std::uint16_t(kIndexOfChunks) << 8);
  out.U32(std::uint32_t(entries_.size()));
  out.U32(chunkId_);
  out.U64(segment.Start);  // base of the entries' offsets
  out.U32(0);
  for (const IndexEntry& entry : entries_) {
    // Offsets are 32 bits from the segment's start, so they stay small however long the file is.
    // The first chunk of an AVIX list has its header at 24 and its data at 32.
    out.U32(std::uint32_t(entry.Position + kChunkHeaderSize - segment.Start));  // of the chunk's data
    out.U32(entry.Size | (entry.KeyFrame ? 0 : kNotKeyFrame));
  }
  return bytes;
}

std::vector<std::uint8_t> AviRiffWriter::LegacyIndex(const Segment& segment) const {
  std::vector<std::uint8_t> bytes;
  LittleEndianWriter out(bytes);
  ChunkHeader(out, "idx1", Clamp32(entries_.size() * kLegacyIndexEntrySize));
  const std::uint64_t moviType = segment.MoviList + kChunkHeaderSize;  // offsets count from 'movi'
  for (const IndexEntry& entry : entries_) {
    out.U32(chunkId_);
    out.U32(entry.KeyFrame ? kIndexKeyFrame : 0);
    // Points at the chunk header, unlike ix00, which points at the data; the first chunk is at
    // offset 4, just after the type.
    out.U32(std::uint32_t(entry.Position - moviType));
    out.U32(entry.Size);
  }
  return bytes;
}

}  // namespace platform
