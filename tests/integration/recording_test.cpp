// Still pictures and AVI recordings of the viewer against the simulated unit: what the save
// commands write, which pictures a recording takes, and when it stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>

#include "display/kesh_srv_push_avi.h"
#include "platform/core/debug_output.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/panel.h"
#include "platform/media/jpeg_picture.h"
#include "tests/integration/live_view_support.h"
#include "tests/support/avi_probe.h"
#include "tests/support/case_names.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using live_view::LiveView;
using live_view::WaitUntil;
using Compressor = platform::CompressorChoice::Compressor;

// A directory of its own for each test, removed with its contents at the end. Tests declare it
// before the viewer, so the viewer, which may still have a recording to close, is destroyed first.
class RecordingFolder {
 public:
  RecordingFolder() : path_(fs::temp_directory_path() / ("recording-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(path_);
  }
  ~RecordingFolder() {
    // With an error code remove_all reports a failure instead of throwing it; an exception leaving
    // this destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// A viewer of 704 x 288 pictures (the unit's medium size, unless told) with a picture in pane 0.
struct ShowingViewer : LiveView {
  // Resolution and quad mode are set before Connect, so that they hold from the first picture on.
  // GoogleTest's ASSERT macros cannot be used in a constructor, so the outcome is kept in
  // connected, which each test checks before it goes on.
  explicit ShowingViewer(bool quad = false, ResolutionEnum resolution = ResolutionEnum::Medium) {
    control.SetResolution(resolution);
    control.SetQuadMode(quad);
    connected = control.Connect() && WaitUntil([&] { return PaneShows(0, 2); });
  }
  bool connected = false;
};

// Binary mode keeps Windows from changing line-end bytes. A file that cannot be opened gives an
// empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The quantisation tables of a JPEG file (every DQT segment), which its quality decides.
std::vector<std::uint8_t> QuantisationTables(const std::vector<std::uint8_t>& jpeg) {
  std::vector<std::uint8_t> tables;
  // Starts behind the two-byte start marker and steps from segment to segment until the start of
  // scan (0xDA), where compressed data follows.
  for (std::size_t at = 2; at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA;) {
    // The length is big-endian and counts its own two bytes but not the marker's: 00 43 means 67,
    // so the next segment starts 69 bytes on.
    const std::size_t length = std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
    if (jpeg[at + 1] == 0xDB) tables.insert(tables.end(), jpeg.begin() + at, jpeg.begin() + at + 2 + length);
    at += 2 + length;
  }
  return tables;
}

// Pixels brighter than mid-grey in a band of rows: the caption's ink.
int InkIn(const platform::Bitmap& frame, int top, int rows) {
  // Judged by the red value alone, and 128 itself does not count. The band must lie inside the
  // frame: top 626 with 50 rows ends at row 675, the last of a 676-row frame.
  int ink = 0;
  for (int y = top; y < top + rows; ++y)
    for (int x = 0; x < frame.Width(); ++x)
      if (platform::RedOf(frame.PixelAt(x, y)) > 128) ++ink;
  return ink;
}

TEST(StillSaving, PaneZeroIsSavedAsItsCaptionedFrameAtQualityNinety) {
  RecordingFolder folder;
  ShowingViewer view(/*quad=*/true);
  ASSERT_TRUE(view.connected);
  platform::ScriptedDialogs dialogs;
  // Given without an extension; the file is expected as snapshot.JPG.
  dialogs.SaveAnswers = {folder.File("snapshot")};
  view.control.Data.TraceEnabled = true;
  platform::DebugCapture trace;
  view.control.SaveDisplayedImage();
  EXPECT_TRUE(trace.Contains("TKeshSrvPush::SaveDisplayedImage"));
  EXPECT_EQ(dialogs.SaveFilters(), std::vector<std::string>{"Jpeg files (*.jpg)|*.jpg"});
  EXPECT_TRUE(dialogs.Errors().empty());

  const std::vector<std::uint8_t> saved = ReadBytes(folder.File("snapshot.JPG"));
  platform::JpegPicture still;
  ASSERT_TRUE(still.LoadFromBytes(saved.data(), saved.size()));
  EXPECT_EQ(still.Width(), 704);
  // The 288 lines doubled make 576, and two caption bands of 50 rows bring that to 676.
  EXPECT_EQ(still.Height(), 676);
  // The tables depend on the quality and not on the picture, so an 8 x 8 bitmap encoded at 90 is
  // enough to compare with.
  EXPECT_EQ(QuantisationTables(saved), QuantisationTables(platform::EncodeJpeg(platform::Bitmap(8, 8), 90)));
  EXPECT_GT(InkIn(still.Decoded(), 0, 50), 50) << "the camera name above the picture";
  EXPECT_GT(InkIn(still.Decoded(), 626, 50), 50) << "the time and date below it";
  EXPECT_NE(view.control.Data.Panes.ImageHeader[0]->Caption(), "");
}

TEST(StillSaving, NothingIsSavedOrRecordedWithoutAPicture) {
  RecordingFolder folder;
  // Has no parent and is never connected, so there is no picture to save.
  TKeshSrvPush control(nullptr);
  platform::ScriptedDialogs dialogs;
  dialogs.SaveAnswers = {folder.File("still.jpg"), folder.File("clip.avi")};
  control.SaveDisplayedImage();
  control.SaveAVI();
  EXPECT_FALSE(fs::exists(folder.File("still.JPG")));
  EXPECT_FALSE(fs::exists(folder.File("clip.AVI")));
  EXPECT_FALSE(control.GetRecordingAVI());
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(dialogs.Errors().empty());
  // Both file dialogs did appear; the commands ended after them without a file, a message or an
  // error.
  EXPECT_EQ(dialogs.SaveFilters().size(), 2u);
}

// A file that cannot be written (here cut off at a size limit, as a full disk cuts it): a
// message names the file and the reason, and the older picture stays.
TEST(StillSaving, FailedWriteShowsWhyAndKeepsTheOlderFile) {
  RecordingFolder folder;
  ShowingViewer view;
  ASSERT_TRUE(view.connected);
  const std::string path = folder.File("still.JPG");
  { std::ofstream(path) << "older picture"; }
  platform::ScriptedDialogs dialogs;
  dialogs.SaveAnswers = {path};
  {
    // The block lifts the limit before the checks below. The test relies on the encoded picture
    // being larger than 4096 bytes, so that the write fails part of the way.
    FileSizeLimit limit(4096);
    if (!limit.Active()) GTEST_SKIP() << "no file-size limit on this system";
    view.control.SaveDisplayedImage();
  }
  ASSERT_EQ(dialogs.Errors().size(), 1u);
  EXPECT_EQ(dialogs.Errors()[0], "Could not save " + path + ": File too large");
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "older picture");
  // One entry in the folder: a partly written file left under another name would make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()), 1);
}

struct ResolutionCase {
  const char* name;
  ResolutionEnum resolution;
  int width, height;  // of the captioned frame
};
// GoogleTest finds this overload and prints the case's name in its messages in place of raw bytes.
void PrintTo(const ResolutionCase& c, std::ostream* os) { *os << c.name; }

class CaptionedFrameOfEachResolution : public ::testing::TestWithParam<ResolutionCase> {};

// The unit's three sizes: the 704 x 288 field picture has its lines doubled, the full-height
// 704 x 576 and 352 x 288 pictures keep theirs; stills and AVI frames alike.
TEST_P(CaptionedFrameOfEachResolution, StillAndRecordingHaveTheFramesSize) {
  RecordingFolder folder;
  ShowingViewer view(/*quad=*/false, GetParam().resolution);
  ASSERT_TRUE(view.connected);
  platform::ScriptedDialogs dialogs;
  dialogs.SaveAnswers = {folder.File("still"), folder.File("clip")};
  dialogs.CompressorAnswers = {platform::CompressorChoice{Compressor::MotionJpeg, 50}};
  view.control.SaveDisplayedImage();
  view.control.SaveAVI();
  ASSERT_TRUE(view.control.GetRecordingAVI());
  // Valid only while the recording runs, so StopAVI has to come after the last use of the pointer.
  const TKeshSrvPushAVI* writer = view.control.GetAVIWriter();
  ASSERT_TRUE(WaitUntil([&] { return writer->Frames() >= 2; })) << "frames of the composed size are taken";
  view.control.StopAVI();

  const std::vector<std::uint8_t> saved = ReadBytes(folder.File("still.JPG"));
  platform::JpegPicture still;
  ASSERT_TRUE(still.LoadFromBytes(saved.data(), saved.size()));
  EXPECT_EQ(still.Width(), GetParam().width);
  EXPECT_EQ(still.Height(), GetParam().height);
  const avi_probe::RiffFile file(folder.File("clip.AVI"));
  // The strf chunk of a video stream holds a bitmap header, so these are the dimensions of the
  // stored frames.
  const auto format = platform::DibHeader::Parse(file.WithId("strf")[0].Data, 40);
  EXPECT_EQ(format->Width, GetParam().width);
  EXPECT_EQ(format->Height, GetParam().height);
}

// Each height is the shown lines plus 100 rows of captions: 576 + 100, 2 x 288 + 100 and 288 +
// 100.
INSTANTIATE_TEST_SUITE_P(Resolutions, CaptionedFrameOfEachResolution,
                         ::testing::Values(ResolutionCase{"High 704 x 576", ResolutionEnum::High, 704, 676},
                                           ResolutionCase{"Medium 704 x 288", ResolutionEnum::Medium, 704, 676},
                                           ResolutionCase{"Low 352 x 288", ResolutionEnum::Low, 352, 388}),
                         test_support::NamedBy(&ResolutionCase::name));

struct CompressorCase {
  const char* name;
  Compressor kind;
  const char* codec;
};

class AviRecordingTest : public ::testing::TestWithParam<CompressorCase> {};

// Ten and more pictures of channel 0: one key frame each, 2/3 s each; "Save AVI" while
// recording does nothing; "Stop AVI" closes a file ffmpeg reads without a word.
TEST_P(AviRecordingTest, PicturesOfChannelZeroBecomeFramesOfTwoThirdsOfASecond) {
  RecordingFolder folder;
  ShowingViewer view;
  ASSERT_TRUE(view.connected);
  platform::ScriptedDialogs dialogs;
  // The second answer is there for a second dialog, should one open; the filter count below shows
  // that none did.
  dialogs.SaveAnswers = {folder.File("clip.avi"), folder.File("second.avi")};
  dialogs.CompressorAnswers = {platform::CompressorChoice{GetParam().kind, 85}};
  view.control.Data.TraceEnabled = true;
  platform::DebugCapture trace;
  view.control.SaveAVI();
  ASSERT_TRUE(view.control.GetRecordingAVI());
  const TKeshSrvPushAVI* writer = view.control.GetAVIWriter();
  ASSERT_NE(writer, nullptr);
  EXPECT_EQ(writer->Path(), folder.File("clip.AVI"));
  EXPECT_EQ(dialogs.SaveFilters(), std::vector<std::string>{"AVI files (*.avi)|*.avi"});

  ASSERT_TRUE(WaitUntil([&] { return writer->Frames() >= 5; }));
  // Given between the fifth and the tenth frame, to show that the running recording also goes on
  // after the ignored command.
  view.control.SaveAVI();
  EXPECT_EQ(view.control.GetAVIWriter(), writer) << "a second Save AVI does nothing";
  EXPECT_EQ(dialogs.SaveFilters().size(), 1u);
  ASSERT_TRUE(WaitUntil([&] { return writer->Frames() >= 10; }));
  // Read before StopAVI, after which the control has no writer. The file must hold exactly this
  // many frames; ten would last 6.67 s.
  const int frames = writer->Frames();
  view.control.StopAVI();
  EXPECT_FALSE(view.control.GetRecordingAVI());
  EXPECT_EQ(view.control.GetAVIWriter(), nullptr);
  EXPECT_TRUE(trace.Contains("TKeshSrvPush::SaveAVI"));
  EXPECT_TRUE(trace.Contains("TServerPushDisplayThread::SaveAVI 0"));
  EXPECT_TRUE(trace.Contains("TKeshSrvPush::StopAVI"));

  const avi_probe::RiffFile file(folder.File("clip.AVI"));
  const auto strh = file.WithId("strh");
  ASSERT_EQ(strh.size(), 1u);
  // The stream header gives the picture as the unit sent it, 704 x 288, and a buffer size of 704 x
  // 288 x 3 = 608256 bytes, while the format below has the captioned frame of 704 x 676.
  EXPECT_EQ(strh[0].I16(52), 704);
  EXPECT_EQ(strh[0].I16(54), 288);
  EXPECT_EQ(strh[0].U32(36), 704u * 288u * 3u);
  const auto format = platform::DibHeader::Parse(file.WithId("strf")[0].Data, 40);
  EXPECT_EQ(format->Width, 704);
  EXPECT_EQ(format->Height, 676);
  // The checks above need no ffmpeg, so they have run even where the rest is skipped.
  if (!avi_probe::HaveFfmpeg()) GTEST_SKIP() << avi_probe::kNoFfmpeg;
  const avi_probe::Probe probe = avi_probe::ProbeFile(folder.File("clip.AVI"));
  EXPECT_EQ(probe.Messages, "");
  EXPECT_EQ(probe.Codec, GetParam().codec);
  EXPECT_EQ(probe.Frames, frames);
  EXPECT_EQ(probe.KeyPackets, frames);
  EXPECT_NEAR(probe.Duration, frames * 2.0 / 3.0, 0.01);
  EXPECT_EQ(avi_probe::DecodeMessages(folder.File("clip.AVI")), "");
}

INSTANTIATE_TEST_SUITE_P(Compressors, AviRecordingTest,
                         ::testing::Values(CompressorCase{"FullFrames", Compressor::FullFrames, "rawvideo"},
                                           CompressorCase{"MotionJpeg", Compressor::MotionJpeg, "mjpeg"}),
                         [](const auto& info) { return std::string(info.param.name); });

// In a quad each channel shows its own pane; only channel 0's pictures add frames.
TEST(AviRecording, InAQuadOnlyChannelZeroAddsFrames) {
  RecordingFolder folder;
  ShowingViewer view(/*quad=*/true);
  ASSERT_TRUE(view.connected);
  platform::ScriptedDialogs dialogs;
  dialogs.SaveAnswers = {folder.File("quad.avi")};
  dialogs.CompressorAnswers = {platform::CompressorChoice{Compressor::MotionJpeg, 50}};
  view.control.SaveAVI();
  const TKeshSrvPushAVI* writer = view.control.GetAVIWriter();
  ASSERT_NE(writer, nullptr);
  // Both counts are taken right after SaveAVI, before the wait lets more pictures in, so that pane
  // 0's count and the writer's frames start level.
  const int shownBefore = view.Pane(0).PicturesShown();
  const int otherBefore = view.Pane(1).PicturesShown();
  // Eight more pictures in pane 1 would show up if they were recorded: with 3 new ones in pane 0
  // and 8 in pane 1, the writer must hold 3 frames, not 11.
  ASSERT_TRUE(WaitUntil([&] { return view.PaneShows(1, otherBefore + 8) && writer->Frames() >= 3; }));
  EXPECT_EQ(writer->Frames(), view.Pane(0).PicturesShown() - shownBefore);
  view.control.StopAVI();
}

// The compressor chosen for one recording is offered again for the next.
TEST(AviRecording, CompressorChoiceIsRememberedForTheNextRecording) {
  RecordingFolder folder;
  ShowingViewer view;
  ASSERT_TRUE(view.connected);
  platform::ScriptedDialogs dialogs;
  dialogs.SaveAnswers = {folder.File("first.avi"), folder.File("second.avi")};
  dialogs.CompressorAnswers = {platform::CompressorChoice{Compressor::MotionJpeg, 70}, std::nullopt};
  view.control.SaveAVI();
  view.control.StopAVI();
  view.control.SaveAVI();
  EXPECT_FALSE(view.control.GetRecordingAVI()) << "the second compressor dialog was cancelled";
  EXPECT_FALSE(fs::exists(folder.File("second.AVI")));
  const auto shown = dialogs.CompressorDialogs();
  ASSERT_EQ(shown.size(), 2u);
  // What the second dialog started out with, quality 70 included, before it was cancelled.
  EXPECT_EQ(shown[1], (platform::CompressorChoice{Compressor::MotionJpeg, 70}));
}

// A change of PlaybackMode and the control's destruction both close the recording.
TEST(AviRecording, PlaybackModeChangeAndDestructionStopTheRecording) {
  RecordingFolder folder;
  platform::ScriptedDialogs dialogs;
  dialogs.SaveAnswers = {folder.File("mode.avi"), folder.File("destroyed.avi")};
  dialogs.CompressorAnswers = {platform::CompressorChoice{Compressor::MotionJpeg, 50},
                               platform::CompressorChoice{Compressor::MotionJpeg, 50}};
  {
    ShowingViewer view;
    ASSERT_TRUE(view.connected);
    view.control.SaveAVI();
    ASSERT_TRUE(WaitUntil([&] { return view.control.GetAVIWriter()->Frames() >= 2; }));
    // StopAVI is not called here: the mode change itself has to close the recording and clear the
    // writer.
    view.control.SetPlaybackMode(true);
    EXPECT_FALSE(view.control.GetRecordingAVI());
    EXPECT_EQ(view.control.Data.AVIWriter, nullptr);
    EXPECT_FALSE(view.control.Data.AVIRecording);
  }
  {
    ShowingViewer view;
    ASSERT_TRUE(view.connected);
    view.control.SaveAVI();
    // The viewer goes at the end of this block with the recording still running, so its
    // destruction has to complete the file.
    ASSERT_TRUE(WaitUntil([&] { return view.control.GetAVIWriter()->Frames() >= 2; }));
  }
  for (const char* name : {"mode.AVI", "destroyed.AVI"}) {
    const avi_probe::RiffFile file(folder.File(name));
    // The index follows the frames in an AVI file, so its presence shows that the recording was
    // closed and not just broken off.
    EXPECT_EQ(file.Count("idx1"), 1u) << name << " completed";
  }
  if (!avi_probe::HaveFfmpeg()) GTEST_SKIP() << avi_probe::kNoFfmpeg;
  for (const char* name : {"mode.AVI", "destroyed.AVI"})
    EXPECT_GE(avi_probe::ProbeFile(folder.File(name)).Frames, 2) << name;
}

}  // namespace
