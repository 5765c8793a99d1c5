// The recording writer: frames through the AVI file library as the viewer control feeds them.
#include "display/kesh_srv_push_avi.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "display/captioned_frame.h"
#include "platform/avi/dib_header.h"
#include "platform/gui/dialogs.h"
#include "tests/support/avi_probe.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_path.h"

namespace {

using Compressor = platform::CompressorChoice::Compressor;

// A camera picture of the given size with a number in its colour, so frames differ.
platform::Bitmap CameraPicture(int width, int height, int number) {
  platform::Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, platform::MakeColor(x % 256, y % 256, (number * 40) % 256));
  return picture;
}

platform::Bitmap Frame(int width, int height, int number) {
  return ComposeCaptionedFrame(CameraPicture(width, height, number), "Front Gate", "12:00:0" + std::to_string(number % 10));
}

struct CompressorCase {
  const char* name;
  Compressor kind;
  const char* codec;
};

class RecordingTest : public ::testing::TestWithParam<CompressorCase> {};

// A 704 x 288 picture: frames of 704 x 676, the stream's rectangle and buffer of the picture.
TEST_P(RecordingTest, TenPicturesGiveTenKeyFramesOfTwoThirdsOfASecond) {
  const std::string path = TestTempPath(std::string("writer-") + GetParam().name + ".AVI");
  const RemovedAtEnd removed{path};
  platform::ScriptedDialogs dialogs;
  dialogs.CompressorAnswers = {platform::CompressorChoice{GetParam().kind, 80}};
  {
    TKeshSrvPushAVI writer(path, 704, 676);
    ASSERT_TRUE(writer.Open(704, 288));
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(writer.AddFrame(Frame(704, 288, k)));
    EXPECT_EQ(writer.Frames(), 10);
  }
  const avi_probe::RiffFile file(path);
  const auto strh = file.WithId("strh");
  ASSERT_EQ(strh.size(), 1u);
  EXPECT_EQ(strh[0].U32(36), 704u * 288u * 3u);
  EXPECT_EQ(strh[0].I16(52), 704);
  EXPECT_EQ(strh[0].I16(54), 288);
  const auto format = platform::DibHeader::Parse(file.WithId("strf")[0].Data, 40);
  EXPECT_EQ(format->Width, 704);
  EXPECT_EQ(format->Height, 676);
  if (!avi_probe::HaveFfmpeg()) GTEST_SKIP() << avi_probe::kNoFfmpeg;
  const auto probe = avi_probe::ProbeFile(path);
  EXPECT_EQ(probe.Messages, "");
  EXPECT_EQ(probe.Codec, GetParam().codec);
  EXPECT_EQ(probe.Frames, 10);
  EXPECT_EQ(probe.KeyPackets, 10);
  EXPECT_NEAR(probe.Duration, 6.667, 0.01);
  EXPECT_EQ(avi_probe::DecodeMessages(path), "");
}

INSTANTIATE_TEST_SUITE_P(Compressors, RecordingTest,
                         ::testing::Values(CompressorCase{"FullFrames", Compressor::FullFrames, "rawvideo"},
                                           CompressorCase{"MotionJpeg", Compressor::MotionJpeg, "mjpeg"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture of another size (a resolution change) adds nothing; frames of the recording's size
// are written again once it returns.
TEST(RecordingWriter, FramesOfAnotherSizeAreDroppedSilentlyUntilTheSizeReturns) {
  const std::string path = TestTempPath("writer-size-change.AVI");
  const RemovedAtEnd removed{path};
  platform::ScriptedDialogs dialogs;
  dialogs.CompressorAnswers = {platform::CompressorChoice{Compressor::FullFrames, 90}};
  {
    TKeshSrvPushAVI writer(path, 352, 388);  // a full-height picture keeps its lines
    ASSERT_TRUE(writer.Open(352, 288));
    EXPECT_TRUE(writer.AddFrame(Frame(352, 288, 0)));
    EXPECT_FALSE(writer.AddFrame(Frame(704, 288, 1)));
    EXPECT_TRUE(writer.IsEnabled());
    EXPECT_TRUE(writer.AddFrame(Frame(352, 288, 2)));
    EXPECT_EQ(writer.Frames(), 2);
    EXPECT_FALSE(writer.IsBusy());
  }
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(dialogs.Errors().empty());
  if (!avi_probe::HaveFfmpeg()) GTEST_SKIP() << avi_probe::kNoFfmpeg;
  EXPECT_EQ(avi_probe::ProbeFile(path).Frames, 2);
}

// A disk that fills (here a file-size limit of the process): one message says why, the writer
// takes no more frames, and the frames written so far play.
TEST(RecordingWriter, FailedWriteShowsWhyOnceAndKeepsTheFramesWritten) {
  const std::string path = TestTempPath("writer-full.AVI");
  const RemovedAtEnd removed{path};
  platform::ScriptedDialogs dialogs;
  dialogs.CompressorAnswers = {platform::CompressorChoice{Compressor::FullFrames, 90}};
  int written = 0;
  {
    FileSizeLimit limit(2u << 20);  // room for five frames of 410 KB
    if (!limit.Active()) GTEST_SKIP() << "no file-size limit on this system";
    TKeshSrvPushAVI writer(path, 352, 388);
    ASSERT_TRUE(writer.Open(352, 288));
    for (int k = 0; k < 8; ++k) writer.AddFrame(Frame(352, 288, k));
    written = writer.Frames();
    limit.Lift();
    EXPECT_FALSE(writer.IsEnabled());
    EXPECT_FALSE(writer.IsBusy());
  }
  EXPECT_EQ(written, 5);
  ASSERT_EQ(dialogs.Errors().size(), 1u);
  EXPECT_EQ(dialogs.Errors()[0].rfind("Recording stopped. ", 0), 0u) << dialogs.Errors()[0];
  EXPECT_NE(dialogs.Errors()[0].find(path + ": File too large"), std::string::npos) << dialogs.Errors()[0];
  if (!avi_probe::HaveFfmpeg()) GTEST_SKIP() << avi_probe::kNoFfmpeg;
  const auto probe = avi_probe::ProbeFile(path);
  EXPECT_EQ(probe.Messages, "");
  EXPECT_EQ(probe.Frames, written);
}

// The file is created before the compressor dialog; cancelling it leaves no file behind.
TEST(RecordingWriter, CancelledCompressorDialogLeavesNoFile) {
  const std::string path = TestTempPath("writer-cancelled.AVI");
  platform::ScriptedDialogs dialogs;  // no answer queued: cancelled
  {
    TKeshSrvPushAVI writer(path, 352, 388);
    EXPECT_FALSE(writer.Open(352, 288));
    EXPECT_FALSE(writer.IsEnabled());
    EXPECT_EQ(writer.Problem(), "");
    EXPECT_FALSE(writer.AddFrame(Frame(352, 288, 0)));
  }
  EXPECT_EQ(dialogs.CompressorDialogs().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A disk too full for the file's headers (here a file-size limit below them): the first frame
// says why the recording could not start, and no empty file stays.
TEST(RecordingWriter, RecordingThatCannotStartSaysWhyAndLeavesNoFile) {
  const std::string path = TestTempPath("writer-no-room.AVI");
  platform::ScriptedDialogs dialogs;
  dialogs.CompressorAnswers = {platform::CompressorChoice{Compressor::FullFrames, 90}};
  {
    FileSizeLimit limit(1000);
    if (!limit.Active()) GTEST_SKIP() << "no file-size limit on this system";
    TKeshSrvPushAVI writer(path, 352, 388);
    ASSERT_TRUE(writer.Open(352, 288));
    EXPECT_FALSE(writer.AddFrame(Frame(352, 288, 0)));
    EXPECT_FALSE(writer.AddFrame(Frame(352, 288, 1)));
    limit.Lift();
    EXPECT_FALSE(writer.IsEnabled());
    EXPECT_EQ(writer.Problem(), "Could not write " + path + ": File too large");
  }
  EXPECT_EQ(dialogs.Errors(), std::vector<std::string>{"Recording could not start. Could not write " + path + ": File too large."});
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The compressor dialog opens with the previous recording's choice when the control keeps it.
TEST(RecordingWriter, CompressorDialogStartsFromTheRememberedChoice) {
  const std::string path = TestTempPath("writer-remembered.AVI");
  platform::ScriptedDialogs dialogs;
  dialogs.CompressorAnswers = {platform::CompressorChoice{Compressor::MotionJpeg, 65},
                               platform::CompressorChoice{Compressor::MotionJpeg, 65}};
  platform::AviCompressOptions remembered;
  {
    TKeshSrvPushAVI first(path, 352, 388);
    ASSERT_TRUE(first.Open(352, 288));
    remembered = first.ChosenOptions();
  }
  {
    TKeshSrvPushAVI second(path, 352, 388);
    ASSERT_TRUE(second.Open(352, 288, &remembered));
  }
  const auto shown = dialogs.CompressorDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Kind, Compressor::FullFrames);
  EXPECT_EQ(shown[1], (platform::CompressorChoice{Compressor::MotionJpeg, 65}));
  std::filesystem::remove(path);
}

TEST(RecordingWriter, BitmapToDibGivesBottomUpBlueGreenRedRows) {
  TKeshSrvPushAVI writer(TestTempPath("unused.AVI"), -1, -1);
  platform::Bitmap bitmap(3, 2);
  bitmap.SetPixel(0, 0, platform::MakeColor(10, 20, 30));
  bitmap.SetPixel(2, 1, platform::MakeColor(40, 50, 60));
  const auto dib = writer.BitmapToDib(bitmap, 24);
  ASSERT_TRUE(dib);
  const auto header = platform::DibHeader::Parse(dib->data(), dib->size());
  EXPECT_EQ(header->Width, 3);
  EXPECT_EQ(header->Height, 2);
  EXPECT_EQ(header->Planes, 1);
  EXPECT_EQ(header->BitCount, 24);
  EXPECT_EQ(header->Compression, 0u);
  EXPECT_EQ(header->ImageSize, 24u) << "rows of 9 bytes padded to 12";
  ASSERT_EQ(dib->size(), 40u + 24u);
  const std::uint8_t* rows = dib->data() + 40;
  EXPECT_EQ((std::vector<std::uint8_t>(rows, rows + 3)), (std::vector<std::uint8_t>{0, 0, 0}));
  EXPECT_EQ((std::vector<std::uint8_t>(rows + 6, rows + 9)), (std::vector<std::uint8_t>{60, 50, 40})) << "bottom row first";
  EXPECT_EQ((std::vector<std::uint8_t>(rows + 12, rows + 15)), (std::vector<std::uint8_t>{30, 20, 10}));
  EXPECT_EQ(rows[9] | rows[10] | rows[11], 0) << "padding zeroed";
  EXPECT_FALSE(writer.BitmapToDib(platform::Bitmap(), 24));
  EXPECT_FALSE(writer.BitmapToDib(bitmap, 8));
}

}  // namespace
