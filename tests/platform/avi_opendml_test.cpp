// Past the RIFF size limit a recording goes on in OpenDML lists (AVIX), each with its standard
// index, all listed in the super index.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/avi_file.h"
#include "tests/platform/avi_recording.h"
#include "tests/support/avi_inspection.h"

namespace {

using avi_inspection::Chunk;
using avi_inspection::MakeFrame;
using avi_test::CompressorOptions;
using avi_test::ExpectPlaysWholeFrames;
using avi_test::kHeight;
using avi_test::kSmallRiffLimit;
using avi_test::kWidth;
using avi_test::Recording;
using avi_test::SecondsOf;
using avi_test::TempPath;

// One way of recording: Motion JPEG or full frames, and the size in bytes that no RIFF list may
// exceed, its 8-byte header included. The name goes into both the file name and the test name, so
// it holds letters only.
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
    // The recording is given half the height of the frames added to it. The block ends it before
    // the file is read, because the last frame's empty positions come at completion.
    Recording recording(path, kWidth, kHeight / 2, CompressorOptions(c.motionJpeg), c.riffLimit);
    for (int k = 0; k < 10; ++k) ASSERT_TRUE(recording.Add(MakeFrame(kWidth, kHeight, k)).Ok());
  }
  const avi_inspection::RiffFile file(path);
  const std::vector<std::uint8_t>& bytes = file.Bytes;
  const std::vector<Chunk>& chunks = file.Chunks;
  std::vector<Chunk> riffs;
  for (const Chunk& chunk : chunks) {
    if (chunk.Id == "RIFF") riffs.push_back(chunk);
  }
  // Two extension lists at least, so that the step from one extension to the next is checked as
  // well as the step out of the first list.
  ASSERT_GE(riffs.size(), 3u);
  EXPECT_EQ(riffs.front().ListType, "AVI ");
  std::uint64_t end = 0;
  for (std::size_t i = 0; i < riffs.size(); ++i) {
    if (i) {
      EXPECT_EQ(riffs[i].ListType, "AVIX");
    }
    // Size leaves out the chunk's own 8 bytes of id and length: a list at 0 with Size 1000 ends at
    // 1008, where the next must begin.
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
  // The count of entries in use is at byte 4 and the 16-byte entries start at 24: offset, size,
  // duration. Entry 2 has its offset at 56, its size at 64 and its duration at 68.
  const std::uint32_t inUse = indx[0].U32(4);
  ASSERT_EQ(inUse, riffs.size());
  std::uint32_t samples = 0;
  for (std::uint32_t i = 0; i < inUse; ++i) {
    const std::uint64_t offset = platform::Little64(indx[0].Data + 24 + i * 16);
    EXPECT_EQ(offset, ix00[i].Offset) << "super index entry " << i;
    EXPECT_EQ(indx[0].U32(24 + i * 16 + 8), ix00[i].Size + 8);
    samples += indx[0].U32(24 + i * 16 + 12);
  }
  EXPECT_EQ(samples, 100u) << "nine empty positions after each frame, the last one's at completion";
  EXPECT_EQ(file.WithId("dmlh")[0].U32(0), 100u);
  // The main header counts the first list alone, while dmlh above counts all lists.
  EXPECT_EQ(file.WithId("avih")[0].U32(16), indx[0].U32(24 + 12)) << "frames of the first list";

  ExpectPlaysWholeFrames(path, 10, SecondsOf(10));
  std::filesystem::remove(path);
}

// Motion JPEG frames are smaller, so that case needs a lower limit, 16,384 bytes, for ten frames
// to fill three lists.
INSTANTIATE_TEST_SUITE_P(Compressors, AviOpenDmlTest,
                         ::testing::Values(ExtensionCase{"FullFrames", false, kSmallRiffLimit},
                                           ExtensionCase{"MotionJpeg", true, 16 << 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real limit, 1 GB: 1,000 full frames of 704 x 576 (1.2 GB, a second list). It needs that
// much free disk, so it runs only when asked for (--gtest_also_run_disabled_tests).
TEST(AviOpenDml, DISABLED_RecordingPastOneGigabyteWithTheDefaultLimit) {
  const std::string path = TempPath("past-one-gigabyte.AVI");
  constexpr int kFrames = 1000;
  {
    Recording recording(path, 704, 288, CompressorOptions(false));
    // At 3 bytes a pixel this is 1,216,512 bytes, built once and added 1,000 times.
    const avi_inspection::TestFrame frame = MakeFrame(704, 576, 0);
    for (int k = 0; k < kFrames; ++k) ASSERT_TRUE(recording.Add(frame).Ok());
  }
  EXPECT_EQ(avi_inspection::RiffFile(path).Count("AVIX"), 1u);
  ExpectPlaysWholeFrames(path, kFrames, SecondsOf(kFrames));
  std::filesystem::remove(path);
}

}  // namespace
