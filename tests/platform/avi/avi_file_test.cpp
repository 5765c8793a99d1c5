// The AVI file library: the headers it writes, what ffprobe and ffmpeg read from its files, and
// the calls it refuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/avi/avi_file.h"
#include "platform/avi/avi_riff_writer.h"
#include "platform/gui/dialogs.h"
#include "tests/platform/avi/avi_recording.h"
#include "tests/support/avi_probe.h"

namespace {

using avi_probe::Chunk;
using avi_probe::MakeFrame;
using avi_test::CompressorOptions;
using avi_test::Recording;
using avi_test::TempPath;
using platform::FourCC;

// The same tests run once for each compressor; Motion JPEG loses detail, so its case tolerates a
// difference where full frames tolerate none.
struct CompressorCase {
  const char* name;
  bool motionJpeg;
  const char* chunkId;
  const char* codec;     // as ffprobe names it
  int largestDifference;  // of a decoded picture from the written one
};

class AviCompressorTest : public ::testing::TestWithParam<CompressorCase> {};

// A 704 x 288 picture makes 704 x 676 frames; the stream header keeps the picture's rectangle
// and buffer size, the format the frames' size.
TEST_P(AviCompressorTest, HeadersDescribeTheStreamAndIndexEveryFrameAsKeyFrame) {
  // The frame bytes do not matter here, only the headers, chunk sizes and indexes around them.
  const CompressorCase& c = GetParam();
  const std::string path = TempPath(std::string("headers-") + c.name + ".AVI");
  {
    // The block ends the recording before the file is read: its destructor releases the handles,
    // and only then are the index and the final sizes in the file.
    Recording recording(path, 704, 288, CompressorOptions(c.motionJpeg));
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(recording.Add(MakeFrame(704, 676, k)).Ok());
  }
  const avi_probe::RiffFile file(path);
  const std::vector<std::uint8_t>& bytes = file.Bytes;
  const std::vector<Chunk>& chunks = file.Chunks;
  ASSERT_FALSE(chunks.empty());
  EXPECT_EQ(chunks[0].Id, "RIFF");
  EXPECT_EQ(chunks[0].ListType, "AVI ");
  // A RIFF size leaves out the eight bytes of its own id and size fields, so adding them must give
  // the whole file.
  EXPECT_EQ(chunks[0].Size + 8u, bytes.size());

  const auto avih = file.WithId("avih");
  ASSERT_EQ(avih.size(), 1u);
  // One sample lasts 1,000,000 / 15 = 66,666.7 microseconds, rounded up. The rate is that of
  // samples, not of pictures, which come ten samples apart.
  EXPECT_EQ(avih[0].U32(0), 66667u) << "microseconds a sample";
  EXPECT_EQ(avih[0].U32(24), 1u) << "streams";
  // The main header gives the size of the frames, 704 x 676, which comes from the format set with
  // the first frame and not from the stream's 704 x 288 rectangle.
  EXPECT_EQ(avih[0].U32(32), 704u);
  EXPECT_EQ(avih[0].U32(36), 676u);
  EXPECT_NE(avih[0].U32(12) & 0x10, 0u) << "has an index";

  const auto strh = file.WithId("strh");
  ASSERT_EQ(strh.size(), 1u);
  EXPECT_EQ(strh[0].Parent, "strl");
  EXPECT_EQ(avi_probe::Text4(strh[0].Data), "vids");
  EXPECT_EQ(strh[0].U32(4), c.motionJpeg ? FourCC("MJPG") : FourCC("DIB "));
  EXPECT_EQ(strh[0].U32(20), 1u) << "scale";
  EXPECT_EQ(strh[0].U32(24), 15u) << "rate";
  // Frames go to positions 0, 10 and 20. Nothing follows the last one to show how long it lasts,
  // so completion has to fill positions 21 to 29 as well.
  EXPECT_EQ(strh[0].U32(32), 30u) << "length: three frames of ten samples";
  // This is the value the recording passed in, 608,256 bytes, and not the 1,427,712 bytes of a
  // full frame; the library must store it unchanged.
  EXPECT_EQ(strh[0].U32(36), 704u * 288u * 3u) << "suggested buffer size";
  // The rectangle is four 16-bit values: left, top, right, bottom.
  EXPECT_EQ(strh[0].I16(48), 0);
  EXPECT_EQ(strh[0].I16(50), 0);
  EXPECT_EQ(strh[0].I16(52), 704);
  EXPECT_EQ(strh[0].I16(54), 288);

  const auto strf = file.WithId("strf");
  ASSERT_EQ(strf.size(), 1u);
  // Just the 40-byte bitmap header, with no colour table behind it, as 24-bit pixels need none.
  EXPECT_EQ(strf[0].Size, 40u);
  const auto format = platform::DibHeader::Parse(strf[0].Data, strf[0].Size);
  ASSERT_TRUE(format);
  EXPECT_EQ(format->Width, 704);
  EXPECT_EQ(format->Height, 676);
  EXPECT_EQ(format->BitCount, 24);
  // Zero marks uncompressed rows, so the format's field differs from the stream header's handler,
  // which is "DIB " for full frames.
  EXPECT_EQ(format->Compression, c.motionJpeg ? FourCC("MJPG") : 0u);
  EXPECT_EQ(format->ImageSize, 704u * 676u * 3u);

  // A position without a picture is a chunk with the same id and size 0, so the count of chunks
  // gives the positions and the count of non-empty ones the pictures.
  const auto frames = file.WithId(c.chunkId);
  int pictures = 0;
  for (const Chunk& frame : frames) {
    EXPECT_EQ(frame.Parent, "movi");
    pictures += frame.Size ? 1 : 0;
  }
  EXPECT_EQ(pictures, 3);
  EXPECT_EQ(frames.size(), 30u) << "each frame followed by nine empty positions";

  const auto idx1 = file.WithId("idx1");
  ASSERT_EQ(idx1.size(), 1u);
  ASSERT_EQ(idx1[0].Size, 30u * 16u);
  // Offsets in this index count from the list type "movi", which stands after the list's eight
  // bytes of id and size. A chunk directly behind the type therefore has offset 4.
  const std::uint64_t moviType = file.WithId("movi")[0].Offset + 8;
  // Each entry is 16 bytes: chunk id, flags, offset, size. Entries 0, 10 and 20 are the pictures
  // and carry the key frame flag 0x10; the empty positions between them carry no flag.
  for (std::uint32_t entry = 0; entry < 30; ++entry) {
    const std::uint32_t flags = idx1[0].U32(entry * 16 + 4), offset = idx1[0].U32(entry * 16 + 8);
    const std::uint32_t size = idx1[0].U32(entry * 16 + 12);
    EXPECT_EQ(avi_probe::Text4(idx1[0].Data + entry * 16), c.chunkId);
    EXPECT_EQ(flags, entry % 10 == 0 ? 0x10u : 0u) << "entry " << entry;
    EXPECT_EQ(size, frames[entry].Size);
    EXPECT_EQ(moviType + offset, frames[entry].Offset);
  }
  std::filesystem::remove(path);
}

// Ten pictures play for 10 x 2/3 s; every picture decodes back to the one written.
TEST_P(AviCompressorTest, TenFramesPlayForTwoThirdsOfASecondEachAndDecodeBack) {
  if (!avi_probe::HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
  const CompressorCase& c = GetParam();
  const std::string path = TempPath(std::string("ten-") + c.name + ".AVI");
  // The frames are taller than the 144 rows given to the stream header, so the size that ffprobe
  // reports below shows that readers follow the format.
  constexpr int kWidth = 352, kHeight = 388;
  {
    Recording recording(path, kWidth, 144, CompressorOptions(c.motionJpeg));
    for (int k = 0; k < 10; ++k) ASSERT_TRUE(recording.Add(MakeFrame(kWidth, kHeight, k)).Ok());
  }
  const avi_probe::Probe probe = avi_probe::ProbeFile(path);
  EXPECT_EQ(probe.Messages, "");
  EXPECT_EQ(probe.Codec, c.codec);
  EXPECT_EQ(probe.Width, kWidth);
  EXPECT_EQ(probe.Height, kHeight);
  // The file has 100 positions, but the 90 empty ones must not reach a reader as packets or
  // frames; they only stretch the time each picture stays.
  EXPECT_EQ(probe.Frames, 10);
  EXPECT_EQ(probe.Packets, 10);
  EXPECT_EQ(probe.KeyPackets, 10);
  EXPECT_NEAR(probe.Duration, 10 * 2.0 / 3.0, 0.01);

  EXPECT_EQ(avi_probe::DecodeMessages(path), "");
  // The decoded pictures lie one behind the other without row padding, 352 x 388 x 3 = 409,728
  // bytes each, so picture k starts at k times that size.
  const avi_probe::Decoded decoded = avi_probe::DecodeRgb(path);
  const std::size_t pictureSize = std::size_t(kWidth) * kHeight * 3;
  ASSERT_EQ(decoded.Rgb.size(), 10 * pictureSize);
  for (int k = 0; k < 10; ++k) {
    const avi_probe::TestFrame frame = MakeFrame(kWidth, kHeight, k);
    EXPECT_LE(avi_probe::LargestDifference(frame.Rgb.data(), decoded.Rgb.data() + k * pictureSize, pictureSize),
              c.largestDifference)
        << "picture " << k;
  }
  std::filesystem::remove(path);
}

// In the chunk ids, 00 is the stream number, "db" marks an uncompressed picture and "dc" a
// compressed one. The name becomes part of both the test's name and its file's name, so it has to
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Compressors, AviCompressorTest,
                         ::testing::Values(CompressorCase{"FullFrames", false, "00db", "rawvideo", 0},
                                           CompressorCase{"MotionJpeg", true, "00dc", "mjpeg", 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows of an odd width are padded to four bytes in the file, as readers expect.
TEST(AviFile, FullFramesOfAnOddWidthDecodeBackExactly) {
  if (!avi_probe::HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
  const std::string path = TempPath("odd-width.AVI");
  {
    // A row of 35 pixels has 105 bytes and takes 108 in the file.
    Recording recording(path, 35, 9, CompressorOptions(false));
    for (int k = 0; k < 2; ++k) ASSERT_TRUE(recording.Add(MakeFrame(35, 21, k)).Ok());
  }
  EXPECT_EQ(avi_probe::DecodeMessages(path), "");
  const avi_probe::Decoded decoded = avi_probe::DecodeRgb(path);
  ASSERT_EQ(decoded.Rgb.size(), 2u * 35 * 21 * 3);
  // The decoded side has no padding, so the second picture starts at 35 x 21 x 3 = 2,205 bytes.
  // Checking the second one also shows that the first took up exactly its own space.
  EXPECT_EQ(avi_probe::LargestDifference(MakeFrame(35, 21, 1).Rgb.data(), decoded.Rgb.data() + 35 * 21 * 3,
                                              35 * 21 * 3),
            0);
  std::filesystem::remove(path);
}

// The file is completed when its last handle goes, whichever that is.
TEST(AviFile, FileIsCompletedWhenTheLastReferenceIsReleased) {
  const std::string path = TempPath("release-order.AVI");
  // The calls are made directly here, since a Recording releases its handles in one fixed order
  // and this test needs another, with the file first.
  platform::AviFileInit();
  platform::AviFileHandle file = nullptr;
  ASSERT_TRUE(platform::AviFileOpen(&file, path, platform::kAviOpenWrite | platform::kAviOpenCreate).Ok());
  platform::AviStreamInfo info;
  info.Type = FourCC("vids");
  info.Scale = 1;
  info.Rate = 15;
  info.Frame = {0, 0, 64, 32};
  platform::AviStreamHandle video = nullptr, compressed = nullptr;
  ASSERT_TRUE(platform::AviFileCreateStream(file, &video, info).Ok());
  ASSERT_TRUE(platform::AviMakeCompressedStream(&compressed, video, CompressorOptions(true)).Ok());
  const avi_probe::TestFrame frame = MakeFrame(64, 64, 0);
  const auto header = frame.Header.Serialise();
  ASSERT_TRUE(platform::AviStreamSetFormat(compressed, 0, header.data(), 40).Ok());
  // Both start with values that no correct write would return, so the checks below show that the
  // call filled them in.
  std::int32_t samples = 0xdead, bytes = 0xbeef;
  ASSERT_TRUE(platform::AviStreamWrite(compressed, 0, 1, frame.Rows.data(), std::int32_t(frame.Rows.size()),
                                       platform::kAviKeyFrame, &samples, &bytes)
                  .Ok());
  EXPECT_EQ(samples, 1);
  // The byte count is that of the compressed picture, so it lies below the 64 x 64 x 3 = 12,288
  // bytes of rows passed in.
  EXPECT_GT(bytes, 100);
  EXPECT_LT(bytes, std::int32_t(frame.Rows.size()));

  // A release returns the references that remain. The caller's file handle goes first, yet the
  // file stays open for the two streams.
  EXPECT_EQ(platform::AviFileRelease(file), 2u) << "both streams hold the file";
  EXPECT_EQ(platform::AviStreamRelease(video), 1u) << "the compressed stream holds the video stream";
  // The index is written at completion, so its absence shows that the file is still open while the
  // compressed stream lives.
  EXPECT_EQ(avi_probe::RiffFile(path).Count("idx1"), 0u);
  // This last release passes down the chain from compressed stream to video stream to file, and so
  // completes the file.
  EXPECT_EQ(platform::AviStreamRelease(compressed), 0u);
  platform::AviFileExit();
  const avi_probe::RiffFile completed(path);
  EXPECT_EQ(completed.Count("idx1"), 1u);
  EXPECT_EQ(completed.Count("ix00"), 1u);
  std::filesystem::remove(path);
}

// A recording stopped before its first frame is still an AVI file, with no frame.
TEST(AviFile, RecordingWithoutFramesIsAnEmptyStream) {
  const std::string path = TempPath("no-frames.AVI");
  { Recording recording(path, 704, 288, CompressorOptions(false)); }
  const avi_probe::RiffFile file(path);
  const std::vector<std::uint8_t>& bytes = file.Bytes;
  const std::vector<Chunk>& chunks = file.Chunks;
  ASSERT_FALSE(chunks.empty());
  // The sizes must be right even though no format was set and no frame written.
  EXPECT_EQ(chunks[0].Size + 8u, bytes.size());
  ASSERT_EQ(file.WithId("strh").size(), 1u);
  // Completion fills up the positions after the last frame; without a frame there is nothing to
  // fill, so the length stays 0.
  EXPECT_EQ(file.WithId("strh")[0].U32(32), 0u) << "length";
  EXPECT_EQ(file.WithId("movi").size(), 1u);
  std::filesystem::remove(path);
}

// A recording keeps the larger of 64 MB and 2 % of its file system free.
TEST(AviFile, FreeSpaceToKeepIsTheLargerOf64MegabytesAndTwoPercent) {
  constexpr std::uint64_t kMegabyte = 1 << 20;
  // Two percent of 65 MB is 1.3 MB, so the fixed 64 MB wins. At 3,200 MB both rules give 64 MB,
  // and at 5,000 MB the two percent, 100 MB, is the larger.
  EXPECT_EQ(platform::AviRiffWriter::FreeSpaceToKeep(65 * kMegabyte), 64 * kMegabyte);
  EXPECT_EQ(platform::AviRiffWriter::FreeSpaceToKeep(3200 * kMegabyte), 64 * kMegabyte);
  EXPECT_EQ(platform::AviRiffWriter::FreeSpaceToKeep(5000 * kMegabyte), 100 * kMegabyte);
}

// The calls run in the order a recording makes them, with each refusal placed just before or after
// the accepted call that it differs from. The accepted calls between them show that a refusal
// leaves the file and its streams usable.
TEST(AviFile, RefusesCallsItCannotServe) {
  const std::string path = TempPath("refusals.AVI");
  // A junk handle, so that the null check below proves a failed open resets it.
  platform::AviFileHandle file = reinterpret_cast<platform::AviFileHandle>(0xdeadbeef);
  EXPECT_EQ(platform::AviFileOpen(&file, path, platform::kAviOpenWrite | platform::kAviOpenCreate).Error(),
            platform::AviError::NotInitialised);
  EXPECT_EQ(file, nullptr);

  platform::AviFileInit();
  EXPECT_EQ(platform::AviFileOpen(&file, path, platform::kAviOpenWrite).Error(), platform::AviError::Unsupported);
  // The message has to name the path, since the error code alone does not tell which file failed.
  const platform::AviResult missingFolder = platform::AviFileOpen(
      &file, TempPath("no-such-folder/clip.AVI"), platform::kAviOpenWrite | platform::kAviOpenCreate);
  EXPECT_EQ(missingFolder.Error(), platform::AviError::FileError);
  EXPECT_NE(missingFolder.Message().find("no-such-folder/clip.AVI"), std::string::npos) << missingFolder.Message();

  ASSERT_TRUE(platform::AviFileOpen(&file, path, platform::kAviOpenWrite | platform::kAviOpenCreate).Ok());
  platform::AviStreamInfo info;
  info.Type = FourCC("auds");
  info.Scale = 1;
  info.Rate = 15;
  platform::AviStreamHandle video = nullptr, second = nullptr, compressed = nullptr;
  // A file takes one stream, and it must be video: audio is refused here, and a second video
  // stream is refused below.
  EXPECT_EQ(platform::AviFileCreateStream(file, &video, info).Error(), platform::AviError::Unsupported);
  info.Type = FourCC("vids");
  ASSERT_TRUE(platform::AviFileCreateStream(file, &video, info).Ok());
  EXPECT_EQ(platform::AviFileCreateStream(file, &second, info).Error(), platform::AviError::Unsupported);

  platform::AviCompressOptions unknown = CompressorOptions(false);
  unknown.Handler = FourCC("cvid");
  EXPECT_EQ(platform::AviMakeCompressedStream(&compressed, video, unknown).Error(), platform::AviError::NoCompressor);
  ASSERT_TRUE(platform::AviMakeCompressedStream(&compressed, video, CompressorOptions(true)).Ok());

  // A row of 16 pixels is 48 bytes and needs no padding, so the 8 rows are 384 bytes, the exact
  // size for the writes below.
  const avi_probe::TestFrame frame = MakeFrame(16, 8, 0);
  EXPECT_EQ(platform::AviStreamWrite(compressed, 0, 1, frame.Rows.data(), 384, platform::kAviKeyFrame).Error(),
            platform::AviError::BadFormat)
      << "no format yet";
  platform::DibHeader paletted = frame.Header;
  paletted.BitCount = 8;
  const auto palettedBytes = paletted.Serialise();
  EXPECT_EQ(platform::AviStreamSetFormat(compressed, 0, palettedBytes.data(), 40).Error(), platform::AviError::BadFormat);
  const auto header = frame.Header.Serialise();
  // One byte less than the 40-byte header is refused, though the header itself is valid.
  EXPECT_EQ(platform::AviStreamSetFormat(compressed, 0, header.data(), 39).Error(), platform::AviError::BadFormat);
  ASSERT_TRUE(platform::AviStreamSetFormat(compressed, 0, header.data(), 40).Ok());
  EXPECT_TRUE(platform::AviStreamSetFormat(compressed, 0, header.data(), 40).Ok()) << "the same format again";
  // Once set, the format is fixed even before any frame is written: repeating it is harmless, but
  // another width is refused.
  const auto wider = MakeFrame(18, 8, 0).Header.Serialise();
  EXPECT_EQ(platform::AviStreamSetFormat(compressed, 0, wider.data(), 40).Error(), platform::AviError::Unsupported);

  EXPECT_EQ(platform::AviStreamWrite(compressed, 0, 1, frame.Rows.data(), 383, platform::kAviKeyFrame).Error(),
            platform::AviError::BadParameter)
      << "shorter than its format";
  // Each write carries one sample; a count of two is refused even though the position and the size
  // are fine.
  EXPECT_EQ(platform::AviStreamWrite(compressed, 0, 2, frame.Rows.data(), 384, platform::kAviKeyFrame).Error(),
            platform::AviError::Unsupported);
  // The first frame may start past position 0. After it, position 10 is taken, and positions must
  // keep rising.
  ASSERT_TRUE(platform::AviStreamWrite(compressed, 10, 1, frame.Rows.data(), 384, platform::kAviKeyFrame).Ok());
  EXPECT_EQ(platform::AviStreamWrite(compressed, 10, 1, frame.Rows.data(), 384, platform::kAviKeyFrame).Error(),
            platform::AviError::BadParameter)
      << "a position written already";
  EXPECT_EQ(platform::AviFileSetRiffSizeLimit(file, 1 << 20).Error(), platform::AviError::Unsupported)
      << "only before the first frame";
  platform::AviStreamRelease(video);
  platform::AviStreamRelease(compressed);
  platform::AviFileRelease(file);
  platform::AviFileExit();
  std::filesystem::remove(path);
}

// The compressor dialog goes through the dialog host; it opens with the settings passed in, so
// a caller that keeps the options offers the previous choice again.
TEST(AviSaveOptions, TheDialogFillsTheOptionsAndStartsFromThemNextTime) {
  // Stands in for the user: it gives the queued answers in order, an empty one meaning cancel, and
  // records the settings each dialog opened with.
  platform::ScriptedDialogs dialogs;
  platform::AviCompressOptions options;
  platform::AviCompressOptions* list[] = {&options};
  platform::AviStreamHandle stream = nullptr;
  EXPECT_FALSE(platform::AviSaveOptions(1, &stream, list)) << "nothing queued: cancelled";

  using Compressor = platform::CompressorChoice::Compressor;
  dialogs.CompressorAnswers = {platform::CompressorChoice{Compressor::MotionJpeg, 75}, std::nullopt,
                               platform::CompressorChoice{Compressor::FullFrames, 75}};
  ASSERT_TRUE(platform::AviSaveOptions(1, &stream, list));
  EXPECT_EQ(options.Type, FourCC("vids"));
  EXPECT_EQ(options.Handler, FourCC("MJPG"));
  // The dialog's quality runs in percent and the options hold hundredths of a percent, so 75
  // becomes 7500.
  EXPECT_EQ(options.Quality, 7500u);
  EXPECT_FALSE(platform::AviSaveOptions(1, &stream, list));
  EXPECT_EQ(options.Handler, FourCC("MJPG")) << "a cancelled dialog leaves the options";
  ASSERT_TRUE(platform::AviSaveOptions(1, &stream, list));
  EXPECT_EQ(options.Handler, FourCC("DIB "));

  // Four dialogs for four calls: the cancelled ones are recorded too, the first of them with no
  // answer queued.
  const std::vector<platform::CompressorChoice> shown = dialogs.CompressorDialogs();
  ASSERT_EQ(shown.size(), 4u);
  // Options never filled in open at quality 90, not at their stored 0.
  EXPECT_EQ(shown[0], (platform::CompressorChoice{Compressor::FullFrames, 90})) << "zeroed options: full frames";
  EXPECT_EQ(shown[2], (platform::CompressorChoice{Compressor::MotionJpeg, 75}));
  // The call before this one was cancelled, so the dialog opens again with the choice made two
  // calls earlier.
  EXPECT_EQ(shown[3], (platform::CompressorChoice{Compressor::MotionJpeg, 75}));
}

}  // namespace
