// Recordings that never corrupt: past the RIFF size limit the file goes on in OpenDML lists; a
// writer killed mid-recording, a file cut short and a full disk all leave a file that plays up
// to its last whole frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/avi_file.h"
#include "tests/platform/avi_recording.h"
#include "tests/support/avi_inspection.h"

namespace {

using avi_inspection::Chunk;
using avi_inspection::MakeFrame;
using avi_test::CompressorOptions;
using avi_test::Recording;
using avi_test::TempPath;

// Full frames of 352 x 388 are 409,728 bytes: two fit in a RIFF list of 1 MB.
constexpr int kWidth = 352;
// At 3 bytes a pixel a frame takes 352 x 388 x 3 = 409,728 bytes. Two make 819,456, and a third
// would pass the 1,048,576 of the small limit.
constexpr int kHeight = 388;
constexpr std::uint64_t kSmallRiffLimit = 1 << 20;

// Each frame fills ten positions at 15 a second, which is 2/3 of a second: ten frames play for
// 6.67 seconds.
double SecondsOf(int frames) { return frames * 2.0 / 3.0; }

// What a file cut short must still give: every whole frame, without a word from the readers.
void ExpectPlaysWholeFrames(const std::string& path, int frames, double seconds) {
  // Without ffmpeg this returns at once, and a test then rests on its own checks of the file's
  // structure.
  if (!avi_inspection::HaveFfmpeg()) return;
  const avi_inspection::Probe probe = avi_inspection::ProbeFile(path);
  EXPECT_EQ(probe.Messages, "");
  EXPECT_EQ(probe.Frames, frames);
  // Every frame must be a key frame. The empty positions between frames count neither as frames
  // nor as key packets.
  EXPECT_EQ(probe.KeyPackets, frames);
  EXPECT_NEAR(probe.Duration, seconds, 0.01);
  EXPECT_EQ(avi_inspection::DecodeMessages(path), "");
}

// One run of the extension list test. The limit is in bytes and holds for every RIFF list, the
// first one included.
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
    // The file is read after this block, when the recording has been completed and the last frame
    // has its nine empty positions.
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
  // Full frames fit two to a list, so ten of them need five lists. Three are enough to show an
  // extension following another extension.
  ASSERT_GE(riffs.size(), 3u);
  EXPECT_EQ(riffs.front().ListType, "AVI ");
  std::uint64_t end = 0;
  for (std::size_t i = 0; i < riffs.size(); ++i) {
    if (i) {
      EXPECT_EQ(riffs[i].ListType, "AVIX");
    }
    EXPECT_LE(riffs[i].Size + 8u, c.riffLimit) << "RIFF list " << i;
    // The end of one list is the start of the next, so a gap or an overlap fails here. The check
    // after the loop does the same for bytes behind the last list.
    EXPECT_EQ(riffs[i].Offset, end) << "lists follow each other";
    end = riffs[i].Offset + 8 + riffs[i].Size;
  }
  EXPECT_EQ(end, bytes.size());
  EXPECT_EQ(file.WithId("idx1").size(), 1u) << "the legacy index covers the first list";

  const auto ix00 = file.WithId("ix00");
  // One standard index for each RIFF list. This has to stop the test on failure, since the loop
  // below uses the list number as an index into ix00.
  ASSERT_EQ(ix00.size(), riffs.size());
  const auto indx = file.WithId("indx");
  ASSERT_EQ(indx.size(), 1u);
  const std::uint32_t inUse = indx[0].U32(4);
  ASSERT_EQ(inUse, riffs.size());
  std::uint32_t samples = 0;
  for (std::uint32_t i = 0; i < inUse; ++i) {
    // Super index entries are 16 bytes long and start at byte 24, so entry 1 is at 40. Its offset
    // counts from the start of the file and points at the header of the ix00 chunk.
    const std::uint64_t offset = platform::Little64(indx[0].Data + 24 + i * 16);
    EXPECT_EQ(offset, ix00[i].Offset) << "super index entry " << i;
    // The size in the super index covers the chunk's 8-byte header too, which Size leaves out.
    EXPECT_EQ(indx[0].U32(24 + i * 16 + 8), ix00[i].Size + 8);
    samples += indx[0].U32(24 + i * 16 + 12);
  }
  EXPECT_EQ(samples, 100u) << "nine empty positions after each frame, the last one's at completion";
  // The total over all lists, ten frames of ten positions each. The main header read next holds
  // the first list's share only.
  EXPECT_EQ(file.WithId("dmlh")[0].U32(0), 100u);
  EXPECT_EQ(file.WithId("avih")[0].U32(16), indx[0].U32(24 + 12)) << "frames of the first list";

  ExpectPlaysWholeFrames(path, 10, SecondsOf(10));
  std::filesystem::remove(path);
}

// The lower limit of the Motion JPEG case makes its smaller frames spread over several lists as
// well.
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
    const avi_inspection::TestFrame frame = MakeFrame(704, 576, 0);
    for (int k = 0; k < kFrames; ++k) ASSERT_TRUE(recording.Add(frame).Ok());
  }
  // 1,000 frames are 1,216,512,000 bytes: too many for one list of 1 GB, but not for two.
  EXPECT_EQ(avi_inspection::RiffFile(path).Count("AVIX"), 1u);
  ExpectPlaysWholeFrames(path, kFrames, SecondsOf(kFrames));
  std::filesystem::remove(path);
}

struct KillCase {
  const char* name;
  bool motionJpeg;
  std::uint64_t riffLimit;  // 0: the default, so the kill comes in the first list
};

class AviKilledWriterTest : public ::testing::TestWithParam<KillCase> {};

// A writer process killed between frames, and then the same file with a frame cut off in the
// middle (as a kill during a write leaves it).
TEST_P(AviKilledWriterTest, FilePlaysUpToItsLastWholeFrame) {
  const KillCase& c = GetParam();
  const std::string path = TempPath(std::string("killed-") + c.name + ".AVI");
  constexpr int kFrames = 5;
  // Carries one byte from the writer to the test, to say that all its frames have been added.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  // The child leaves by _exit or by the signal. It must not return from here, or it would go on to
  // run the remaining tests as a second test process.
  if (writer == 0) {
    Recording recording(path, kWidth, kHeight / 2, CompressorOptions(c.motionJpeg), c.riffLimit);
    for (int k = 0; k < kFrames; ++k) {
      if (!recording.Add(MakeFrame(kWidth, kHeight, k)).Ok()) ::_exit(1);
    }
    const char done = 1;
    if (::write(ready[1], &done, 1) != 1) ::_exit(1);
    // Waiting here keeps the recording object alive, so its destructor does not run and the kill
    // finds a file that was not completed.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char done = 0;
  // The parent has closed its own writing end, so a writer that exits early makes this read return
  // 0 instead of blocking for good.
  ASSERT_EQ(::read(ready[0], &done, 1), 1) << "the writer ended before its frames were written";
  ::close(ready[0]);
  // SIGKILL cannot be caught, so the writer gets no chance to finish its file.
  ASSERT_EQ(::kill(writer, SIGKILL), 0);
  int status = 0;
  // Once the writer has been waited for it can no longer touch the file, and its status shows that
  // the signal ended it.
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFSIGNALED(status));

  // Four frames with all ten positions and the last with one: 41 / 15 = 2.73 seconds, against 3.33
  // for a completed recording.
  const double seconds = (10.0 * (kFrames - 1) + 1) / 15;  // the last frame's length comes at completion
  if (c.riffLimit) {
    ASSERT_GE(avi_inspection::RiffFile(path).Count("AVIX"), 1u) << "killed in an extension list";
  }
  ExpectPlaysWholeFrames(path, kFrames, seconds);

  const avi_inspection::TestFrame cutShort = MakeFrame(kWidth, kHeight, kFrames);
  {
    // Append mode puts the torn chunk right behind the last byte the writer left.
    std::ofstream file(path, std::ios::binary | std::ios::app);
    // The chunk id is 00dc for Motion JPEG and 00db for full frames. The length that follows is
    // little-endian: 0x064080 is 409,728, a whole full frame, while only half the rows are written
    // after it.
    const std::uint8_t header[] = {'0', '0', 'd', c.motionJpeg ? std::uint8_t('c') : std::uint8_t('b'), 0x80, 0x40, 0x06, 0};
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    file.write(reinterpret_cast<const char*>(cutShort.Rows.data()), std::streamsize(cutShort.Rows.size() / 2));
  }
  // The torn frame must change nothing: same frame count, same length and no message from the
  // readers.
  ExpectPlaysWholeFrames(path, kFrames, seconds);
  std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Lists, AviKilledWriterTest,
                         ::testing::Values(KillCase{"FirstListFullFrames", false, 0},
                                           KillCase{"FirstListMotionJpeg", true, 0},
                                           KillCase{"ExtensionListFullFrames", false, kSmallRiffLimit}),
                         [](const auto& info) { return std::string(info.param.name); });

// A disk that fills up: a tiny file system of its own when the test may mount one, else a
// file-size limit of the process (the same failed write, with another reason).
class FillingDisk {
 public:
  // 1,638,400 bytes. Four frames alone are 1,638,912, so the fourth cannot fit, while three can.
  // It is also more than the small RIFF limit, so the third frame already goes into an extension
  // list.
  static constexpr std::uint64_t kBytes = 1600 << 10;

  explicit FillingDisk(bool mountFileSystem) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder_ = TempPath("filling-disk-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    if (mountFileSystem) {
      const std::string options = "size=" + std::to_string(kBytes);
      // Mounting needs privileges. When it fails, ready_ stays false and the test is skipped.
      mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
      ready_ = mounted_;
    } else {
      ::getrlimit(RLIMIT_FSIZE, &previousLimit_);
      // Only the soft limit is lowered. The hard limit stays as it was, because an unprivileged
      // process could not raise it again in Lift.
      const rlimit limit{kBytes, previousLimit_.rlim_max};
      // By default SIGXFSZ ends the process. When it is ignored, the write past the limit fails
      // with an error that the recording can report.
      previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
      limited_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
      ready_ = limited_;
    }
  }
  // Lifts the limit, so the readers run normally.
  void Lift() {
    // Clearing limited_ afterwards makes a second call harmless: the test lifts the limit itself,
    // and the destructor calls this again.
    if (limited_) {
      ::setrlimit(RLIMIT_FSIZE, &previousLimit_);
      ::signal(SIGXFSZ, previousSignal_);
      limited_ = false;
    }
  }
  // The limit goes first, then the mount, and the folder last, since a folder cannot be removed
  // while something is mounted on it. The error code overload keeps a failed removal from throwing
  // out of the destructor.
  ~FillingDisk() {
    Lift();
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  bool Ready() const { return ready_; }
  std::string File(const std::string& name) const { return folder_ + "/" + name; }

 private:
  std::string folder_;
  bool ready_ = false;
  bool mounted_ = false;
  bool limited_ = false;
  // Both previous values mean something only while limited_ is set.
  rlimit previousLimit_{};
  sighandler_t previousSignal_ = SIG_DFL;
};

struct DiskCase {
  const char* name;
  bool mountFileSystem;
  // The system's text for the failed write, which must appear in the recording's message.
  const char* reason;
  std::uint64_t riffLimit;  // 0: the default, so the disk fills in the first list
};

class AviFullDiskTest : public ::testing::TestWithParam<DiskCase> {};

TEST_P(AviFullDiskTest, RecordingStopsWithAMessageAndKeepsItsFrames) {
  const DiskCase& c = GetParam();
  // Declared outside the recording's block, so the disk outlives the recording and is cleaned up
  // even when an assertion leaves the test early.
  FillingDisk disk(c.mountFileSystem);
  if (!disk.Ready()) GTEST_SKIP() << "cannot make a small disk here (mounting needs root)";
  const std::string path = disk.File("full.AVI");
  int written = 0;
  {
    Recording recording(path, kWidth, kHeight / 2, CompressorOptions(false), c.riffLimit);
    platform::AviResult failure;
    // Stops at the first failure. Ten frames would need about 4 MB, so a disk of 1.6 MB must fill
    // before the loop runs out.
    for (int k = 0; k < 10 && failure.Ok(); ++k) failure = recording.Add(MakeFrame(kWidth, kHeight, k));
    // The number of frames the recording says it holds, which is what the file must play at the
    // end.
    written = recording.Frames();
    ASSERT_FALSE(failure.Ok()) << "the disk never filled";
    EXPECT_EQ(failure.Error(), platform::AviError::FileError);
    EXPECT_NE(failure.Message().find(path), std::string::npos) << failure.Message();
    EXPECT_NE(failure.Message().find(c.reason), std::string::npos) << failure.Message();
    // The failure lasts: a further frame is refused with the same message as the first.
    EXPECT_EQ(recording.Add(MakeFrame(kWidth, kHeight, 0)).Message(), failure.Message()) << "no more frames";
    EXPECT_GE(written, 2);
  }
  // The block above ended the recording while the limit was still in force, so completing the file
  // had to work without more room.
  disk.Lift();
  EXPECT_LE(std::filesystem::file_size(path), FillingDisk::kBytes);
  if (c.riffLimit) {
    const avi_inspection::RiffFile file(path);
    // The first list has an index but is not an AVIX list, hence one less: two indexes go with one
    // extension.
    EXPECT_EQ(file.Count("AVIX"), file.Count("ix00") - 1) << "every list indexed";
    EXPECT_GE(file.Count("AVIX"), 1u) << "the disk filled in an extension list";
  }
  // Unlike a killed writer, this one completed its file, so the last frame counts in full: three
  // frames play for 2 seconds.
  ExpectPlaysWholeFrames(path, written, SecondsOf(written));
}

// The texts are those of ENOSPC for the full file system and EFBIG for the file-size limit.
INSTANTIATE_TEST_SUITE_P(Disks, AviFullDiskTest,
                         ::testing::Values(DiskCase{"SmallFileSystem", true, "No space left on device", 0},
                                           DiskCase{"FileSizeLimit", false, "File too large", 0},
                                           DiskCase{"FileSizeLimitInExtensionList", false, "File too large",
                                                    kSmallRiffLimit}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
