// Recordings that never corrupt: a writer killed mid-recording, a file cut short and a full
// disk all leave a file that plays up to its last whole frame, and a recording leaves its disk
// room. (POSIX: processes, mounts and file-size limits.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/avi/avi_file.h"
#include "tests/platform/avi/avi_recording.h"
#include "tests/support/avi_probe.h"
#include "tests/support/file_size_limit.h"

namespace {

using avi_probe::MakeFrame;
using avi_test::CompressorOptions;
using avi_test::Recording;
using avi_test::TempPath;

using avi_test::ExpectPlaysWholeFrames;
using avi_test::kHeight;
using avi_test::kSmallRiffLimit;
using avi_test::kWidth;
using avi_test::SecondsOf;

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
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    Recording recording(path, kWidth, kHeight / 2, CompressorOptions(c.motionJpeg), c.riffLimit);
    for (int k = 0; k < kFrames; ++k) {
      if (!recording.Add(MakeFrame(kWidth, kHeight, k)).Ok()) ::_exit(1);
    }
    const char done = 1;
    if (::write(ready[1], &done, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char done = 0;
  ASSERT_EQ(::read(ready[0], &done, 1), 1) << "the writer ended before its frames were written";
  ::close(ready[0]);
  ASSERT_EQ(::kill(writer, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFSIGNALED(status));

  const double seconds = (10.0 * (kFrames - 1) + 1) / 15;  // the last frame's length comes at completion
  if (c.riffLimit) {
    ASSERT_GE(avi_probe::RiffFile(path).Count("AVIX"), 1u) << "killed in an extension list";
  }
  ExpectPlaysWholeFrames(path, kFrames, seconds);

  const avi_probe::TestFrame cutShort = MakeFrame(kWidth, kHeight, kFrames);
  {
    std::ofstream file(path, std::ios::binary | std::ios::app);
    const std::uint8_t header[] = {'0', '0', 'd', c.motionJpeg ? std::uint8_t('c') : std::uint8_t('b'), 0x80, 0x40, 0x06, 0};
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    file.write(reinterpret_cast<const char*>(cutShort.Rows.data()), std::streamsize(cutShort.Rows.size() / 2));
  }
  ExpectPlaysWholeFrames(path, kFrames, seconds);
  std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Lists, AviKilledWriterTest,
                         ::testing::Values(KillCase{"FirstListFullFrames", false, 0},
                                           KillCase{"FirstListMotionJpeg", true, 0},
                                           KillCase{"ExtensionListFullFrames", false, kSmallRiffLimit}),
                         [](const auto& info) { return std::string(info.param.name); });

// A disk that fills up: a small file system of its own when the test may mount one, where the
// writer stops before the free space falls below what it keeps (64 MB there); else a file-size
// limit of the process (a failed write, as on a full disk).
class FillingDisk {
 public:
  static constexpr std::uint64_t kBytes = 1600 << 10;  // room for the recording
  static constexpr std::uint64_t kKept = 64 << 20;

  explicit FillingDisk(bool mountFileSystem) {
    folder_ = TempPath("filling-disk-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    if (mountFileSystem) {
      const std::string options = "size=" + std::to_string(kKept + kBytes);
      mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
      ready_ = mounted_;
    } else {
      limit_.emplace(kBytes);
      ready_ = limit_->Active();
    }
  }
  // Lifts the limit, so the readers run normally.
  void Lift() {
    if (limit_) limit_->Lift();
  }
  ~FillingDisk() {
    Lift();
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  bool Ready() const { return ready_; }
  bool Mounted() const { return mounted_; }
  std::string File(const std::string& name) const { return folder_ + "/" + name; }
  std::uint64_t Available() const {
    struct statvfs fileSystem {};
    return ::statvfs(folder_.c_str(), &fileSystem) == 0 ? std::uint64_t(fileSystem.f_bavail) * fileSystem.f_frsize : 0;
  }

 private:
  std::string folder_;
  bool ready_ = false;
  bool mounted_ = false;
  std::optional<FileSizeLimit> limit_;
};

struct DiskCase {
  const char* name;
  bool mountFileSystem;
  const char* reason;
  std::uint64_t riffLimit;  // 0: the default, so the disk fills in the first list
};

class AviFullDiskTest : public ::testing::TestWithParam<DiskCase> {};

TEST_P(AviFullDiskTest, RecordingStopsWithAMessageAndKeepsItsFrames) {
  const DiskCase& c = GetParam();
  FillingDisk disk(c.mountFileSystem);
  if (!disk.Ready()) GTEST_SKIP() << "cannot make a small disk here (mounting a tmpfs needs root)";
  const std::string path = disk.File("full.AVI");
  int written = 0;
  {
    Recording recording(path, kWidth, kHeight / 2, CompressorOptions(false), c.riffLimit);
    platform::AviResult failure;
    for (int k = 0; k < 10 && failure.Ok(); ++k) failure = recording.Add(MakeFrame(kWidth, kHeight, k));
    written = recording.Frames();
    ASSERT_FALSE(failure.Ok()) << "the disk never filled";
    EXPECT_EQ(failure.Error(), platform::AviError::FileError);
    EXPECT_NE(failure.Message().find(path), std::string::npos) << failure.Message();
    EXPECT_NE(failure.Message().find(c.reason), std::string::npos) << failure.Message();
    EXPECT_EQ(recording.Add(MakeFrame(kWidth, kHeight, 0)).Message(), failure.Message()) << "no more frames";
    EXPECT_GE(written, 2);
  }
  disk.Lift();
  EXPECT_LE(std::filesystem::file_size(path), FillingDisk::kBytes);
  if (disk.Mounted()) {
    EXPECT_GE(disk.Available(), FillingDisk::kKept) << "with the indexes written";
  }
  if (c.riffLimit) {
    const avi_probe::RiffFile file(path);
    EXPECT_EQ(file.Count("AVIX"), file.Count("ix00") - 1) << "every list indexed";
    EXPECT_GE(file.Count("AVIX"), 1u) << "the disk filled in an extension list";
  }
  ExpectPlaysWholeFrames(path, written, SecondsOf(written));
}

INSTANTIATE_TEST_SUITE_P(
    Disks, AviFullDiskTest,
    ::testing::Values(DiskCase{"SmallFileSystem", true, "less than 64 MB would be left free on its disk", 0},
                      DiskCase{"FileSizeLimit", false, "File too large", 0},
                      DiskCase{"FileSizeLimitInExtensionList", false, "File too large", kSmallRiffLimit}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
