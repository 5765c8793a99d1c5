// Past the RIFF size limit a recording goes on in OpenDML lists (AVIX), each with its standard
// index, all listed in the super index.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/avi/avi_file.h"
#include "platform/core/little_endian.h"
#include "tests/platform/avi/avi_recording.h"
#include "tests/support/avi_probe.h"

namespace {

using avi_probe::Chunk;
using avi_probe::MakeFrame;
using avi_test::CompressorOptions;
using avi_test::ExpectPlaysWholeFrames;
using avi_test::kHeight;
using avi_test::kSmallRiffLimit;
using avi_test::kWidth;
using avi_test::Recording;
using avi_test::SecondsOf;
using avi_test::TempPath;

// The limit is chosen so that ten frames overflow it several times. Motion JPEG frames are much
// smaller than full ones, so that case needs a far lower limit.
struct ExtensionCase {
  const char* name;
  bool motionJpeg;
  std::uint64_t riffLimit;
};

class AviOpenDmlTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(AviOpenDmlTest, PastTheRiffLimitTheFileGoesOnInIndexedExtensionLists) {
  const ExtensionCase& c = GetParam();
  const std::string path = TempPath(std::string("opendml-") + c.name + ".AVI");
  {
    // A full frame has 409,728 bytes: two fit under 1,048,576, while three would need 1,229,184.
    // Ten full frames therefore spread over at least five lists.
    Recording recording(path, kWidth, kHeight / 2, CompressorOptions(c.motionJpeg), c.riffLimit);
    for (int k = 0; k < 10; ++k) ASSERT_TRUE(recording.Add(MakeFrame(kWidth, kHeight, k)).Ok());
  }
  const avi_probe::RiffFile file(path);
  const std::vector<std::uint8_t>& bytes = file.Bytes;
  const std::vector<Chunk>& chunks = file.Chunks;
  std::vector<Chunk> riffs;
  for (const Chunk& chunk : chunks) {
    if (chunk.Id == "RIFF") riffs.push_back(chunk);
  }
  // Three lists mean at least two extension lists, so the step from one extension to the next is
  // covered as well as the first one.
  ASSERT_GE(riffs.size(), 3u);
  EXPECT_EQ(riffs.front().ListType, "AVI ");
  // Where the previous list ended. Each list must start exactly there, and the last must end with
  // the file, so no stray bytes lie between or behind them.
  std::uint64_t end = 0;
  for (std::size_t i = 0; i < riffs.size(); ++i) {
    if (i) {
      EXPECT_EQ(riffs[i].ListType, "AVIX");
    }
    // The limit counts the list's own eight header bytes.
    EXPECT_LE(riffs[i].Size + 8u, c.riffLimit) << "RIFF list " << i;
    EXPECT_EQ(riffs[i].Offset, end) << "lists follow each other";
    end = riffs[i].Offset + 8 + riffs[i].Size;
  }
  EXPECT_EQ(end, bytes.size());
  EXPECT_EQ(file.WithId("idx1").size(), 1u) << "the legacy index covers the first list";

  const auto ix00 = file.WithId("ix00");
  ASSERT_EQ(ix00.size(), riffs.size());
  const auto indx = file.WithId("indx");
  ASSERT_EQ(indx.size(), 1u);
  // The super index has a 24-byte head, with the number of entries in use at byte 4. Entries of 16
  // bytes follow: a 64-bit file offset, the size of the standard index, and the samples it covers.
  const std::uint32_t inUse = indx[0].U32(4);
  ASSERT_EQ(inUse, riffs.size());
  std::uint32_t samples = 0;
  for (std::uint32_t i = 0; i < inUse; ++i) {
    const std::uint64_t offset = platform::Little64(indx[0].Data + 24 + i * 16);
    EXPECT_EQ(offset, ix00[i].Offset) << "super index entry " << i;
    // The entry's size includes the index chunk's eight header bytes, which the chunk's own size
    // leaves out.
    EXPECT_EQ(indx[0].U32(24 + i * 16 + 8), ix00[i].Size + 8);
    samples += indx[0].U32(24 + i * 16 + 12);
  }
  EXPECT_EQ(samples, 100u) << "nine empty positions after each frame, the last one's at completion";
  EXPECT_EQ(file.WithId("dmlh")[0].U32(0), 100u);
  // The main header counts only the first list, for readers that know nothing of the extensions;
  // the total of 100 stands in the extended header checked above.
  EXPECT_EQ(file.WithId("avih")[0].U32(16), indx[0].U32(24 + 12)) << "frames of the first list";

  ExpectPlaysWholeFrames(path, 10, SecondsOf(10));
  std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Compressors, AviOpenDmlTest,
                         ::testing::Values(ExtensionCase{"FullFrames", false, kSmallRiffLimit},
                                           ExtensionCase{"MotionJpeg", true, 16 << 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Top-level RIFF lists of a file, read header by header (the file is too large to load).
std::vector<Chunk> RiffLists(const std::string& path) {
  // Each step reads 12 bytes, the id, size and list type, then jumps over the contents by 8 +
  // size. It stops when no full header can be read, normally at the end of the file. The chunks
  // have no data pointer, so only their header fields may be used.
  std::ifstream in(path, std::ios::binary);
  std::vector<Chunk> lists;
  std::uint8_t header[12];
  for (std::uint64_t at = 0; in.seekg(std::streamoff(at)) && in.read(reinterpret_cast<char*>(header), 12);) {
    lists.push_back({avi_probe::Text4(header), avi_probe::Text4(header + 8), "", at,
                     platform::Little32(header + 4), nullptr});
    at += 8 + lists.back().Size;
  }
  return lists;
}

// The chunks of the first list's headers (hdrl), from the file's first bytes.
std::vector<Chunk> HeaderChunks(const std::vector<std::uint8_t>& start) {
  // The walk starts at byte 12, behind the outer list's id, size and type.
  std::vector<Chunk> chunks;
  avi_probe::Walk(start, 12, start.size(), "AVI ", chunks);
  return chunks;
}

// Removes the file however the test ends, since a failed ASSERT or a skip returns early and would
// leave more than a gigabyte behind. Declared before the recording, it is destroyed after the
// recording has closed the file.
struct RemovedAtEnd {
  std::string path;
  ~RemovedAtEnd() { std::filesystem::remove(path); }
};

// The real limit, 1 GB, passed with few large full frames (24 MB each), so the run takes
// seconds: the first list closes below the limit and the recording goes on in an AVIX list.
TEST(AviOpenDml, RecordingPastOneGigabyteWithTheDefaultLimit) {
  constexpr std::uintmax_t kDiskNeeded = 2ull << 30;
  const std::uintmax_t available = std::filesystem::space(::testing::TempDir()).available;
  if (available < kDiskNeeded)
    GTEST_SKIP() << "needs 2 GB free in " << ::testing::TempDir() << ", which has " << (available >> 20) << " MB";
  const RemovedAtEnd file{TempPath("past-one-gigabyte.AVI")};
  // A frame has 4096 x 2048 x 3 = 25,165,824 bytes. At most 42 of them fit under 1,073,741,824, so
  // 46 frames need a second list but not a third.
  constexpr int kFrames = 46;  // 1.16 GB
  {
    // No limit is passed, so the library's own default applies.
    Recording recording(file.path, 4096, 1024, CompressorOptions(false));
    const avi_probe::TestFrame frame = MakeFrame(4096, 2048, 0);
    for (int k = 0; k < kFrames; ++k) ASSERT_TRUE(recording.Add(frame).Ok()) << "frame " << k;
  }
  const std::vector<Chunk> riffs = RiffLists(file.path);
  ASSERT_EQ(riffs.size(), 2u);
  EXPECT_EQ(riffs[0].ListType, "AVI ");
  EXPECT_EQ(riffs[1].ListType, "AVIX");
  for (const Chunk& riff : riffs) EXPECT_LE(riff.Size + 8u, 1u << 30) << "RIFF list at " << riff.Offset;
  EXPECT_EQ(riffs[1].Offset, riffs[0].Size + 8u);
  EXPECT_EQ(riffs[1].Offset + 8 + riffs[1].Size, std::filesystem::file_size(file.path));

  // The headers stand ahead of the frames, so the file's first 64 KB are enough to find them.
  std::vector<std::uint8_t> start(64 << 10);
  std::ifstream(file.path, std::ios::binary).read(reinterpret_cast<char*>(start.data()), std::streamsize(start.size()));
  const std::vector<Chunk> headers = HeaderChunks(start);
  // A missing chunk is reported here and returned empty; the ASSERT on the data pointer then ends
  // the test before the super index is read through it.
  const auto find = [&headers](const std::string& id) {
    for (const Chunk& chunk : headers)
      if (chunk.Id == id) return chunk;
    ADD_FAILURE() << "no " << id << " chunk";
    return Chunk{};
  };
  const Chunk indx = find("indx");
  ASSERT_NE(indx.Data, nullptr);
  ASSERT_EQ(indx.U32(4), 2u) << "the super index lists both lists";
  // The sample counts of the two entries, at bytes 36 and 52, must add up to 460: ten positions
  // for each frame, wherever the lists divide them.
  EXPECT_EQ(indx.U32(24 + 12) + indx.U32(24 + 16 + 12), std::uint32_t(kFrames * 10));
  EXPECT_EQ(find("dmlh").U32(0), std::uint32_t(kFrames * 10));
  // ffprobe reads every frame (a full decode by ffmpeg as well would double the run time).
  if (!avi_probe::HaveFfmpeg()) GTEST_SKIP() << avi_probe::kNoFfmpeg;
  const avi_probe::Probe probe = avi_probe::ProbeFile(file.path);
  EXPECT_EQ(probe.Messages, "");
  EXPECT_EQ(probe.Frames, kFrames);
  EXPECT_EQ(probe.KeyPackets, kFrames);
  EXPECT_NEAR(probe.Duration, SecondsOf(kFrames), 0.01);
}

}  // namespace
