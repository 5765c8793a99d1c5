#pragma once
// A recording made the way the viewer's writer makes one: a video stream of 15 samples a
// second, a compressed stream on it, frame k written at sample position 10 k as a key frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/avi/avi_file.h"
#include "tests/support/avi_probe.h"
#include "tests/support/temp_path.h"

namespace avi_test {

inline std::string TempPath(const std::string& name) { return TestTempPath(name); }

// Full frames of 352 x 388 are 409,728 bytes: two fit in a RIFF list of 1 MB.
inline constexpr int kWidth = 352;
inline constexpr int kHeight = 388;
inline constexpr std::uint64_t kSmallRiffLimit = 1 << 20;

inline platform::AviCompressOptions CompressorOptions(bool motionJpeg, int quality = 90) {
  platform::AviCompressOptions options;
  options.Type = platform::FourCC("vids");
  options.Handler = motionJpeg ? platform::kAviMotionJpegHandler : platform::kAviFullFramesHandler;
  options.Quality = std::uint32_t(quality) * 100;
  return options;
}

class Recording {
 public:
  // pictureWidth x pictureHeight go into the stream header, as the viewer's Open passes them.
  Recording(const std::string& path, int pictureWidth, int pictureHeight, const platform::AviCompressOptions& options,
            std::uint64_t riffSizeLimit = 0) {
    platform::AviFileInit();
    Check(platform::AviFileOpen(&file_, path, platform::kAviOpenWrite | platform::kAviOpenCreate));
    if (riffSizeLimit) Check(platform::AviFileSetRiffSizeLimit(file_, riffSizeLimit));
    platform::AviStreamInfo info;
    info.Type = platform::FourCC("vids");
    info.Scale = 1;
    info.Rate = 15;
    info.SuggestedBufferSize = std::uint32_t(pictureWidth * pictureHeight * 3);
    info.Frame = {0, 0, pictureWidth, pictureHeight};
    Check(platform::AviFileCreateStream(file_, &video_, info));
    Check(platform::AviMakeCompressedStream(&compressed_, video_, options));
  }
  ~Recording() { Stop(); }

  // Sets the format before the first frame, as the writer does.
  platform::AviResult Add(const avi_probe::TestFrame& frame) {
    if (frames_ == 0) {
      const auto header = frame.Header.Serialise();
      const platform::AviResult set = platform::AviStreamSetFormat(compressed_, 0, header.data(), std::int32_t(header.size()));
      if (!set.Ok()) return set;
    }
    const platform::AviResult written =
        platform::AviStreamWrite(compressed_, frames_ * 10, 1, frame.Rows.data(), std::int32_t(frame.Rows.size()),
                                 platform::kAviKeyFrame);
    if (written.Ok()) ++frames_;
    return written;
  }

  // Releases in the writer's order: the video stream, the compressed stream, the file.
  void Stop() {
    if (!file_) return;
    platform::AviStreamRelease(video_);
    platform::AviStreamRelease(compressed_);
    platform::AviFileRelease(file_);
    platform::AviFileExit();
    file_ = nullptr;
  }

  int Frames() const { return frames_; }

 private:
  static void Check(const platform::AviResult& result) { ASSERT_TRUE(result.Ok()) << result.Message(); }

  platform::AviFileHandle file_ = nullptr;
  platform::AviStreamHandle video_ = nullptr;
  platform::AviStreamHandle compressed_ = nullptr;
  int frames_ = 0;
};

inline double SecondsOf(int frames) { return frames * 2.0 / 3.0; }

// What every recording, even one cut short, must give: every whole frame, without a word from the readers.
inline void ExpectPlaysWholeFrames(const std::string& path, int frames, double seconds) {
  if (!avi_probe::HaveFfmpeg()) GTEST_SKIP() << avi_probe::kNoFfmpeg;
  const avi_probe::Probe probe = avi_probe::ProbeFile(path);
  EXPECT_EQ(probe.Messages, "");
  EXPECT_EQ(probe.Frames, frames);
  EXPECT_EQ(probe.KeyPackets, frames);
  EXPECT_NEAR(probe.Duration, seconds, 0.01);
  EXPECT_EQ(avi_probe::DecodeMessages(path), "");
}

}  // namespace avi_test
