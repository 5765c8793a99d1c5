// Writing a whole file through a temporary file beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "platform/core/error.h"
#include "platform/files/file_replace.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder with a random number in its name, so that simultaneous runs do
// not meet. Counting the folder's entries then reveals a temporary file left behind.
class FileReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("file-replace-" + std::to_string(std::random_device{}()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Binary mode keeps the bytes unchanged. A file that cannot be opened reads as empty text.
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const fs::path& path, const std::string& text) {
    platform::WriteFileReplacing(path.string(), reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }
  int FilesInFolder() const { return int(std::distance(fs::directory_iterator(folder_), fs::directory_iterator())); }

  fs::path folder_;
};

TEST_F(FileReplaceTest, CreatesAndThenReplacesTheFileLeavingNothingElse) {
  const fs::path target = folder_ / "still.JPG";
  Write(target, "first picture");
  EXPECT_EQ(Contents(target), "first picture");
  // Shorter than the first text, so writing over the old bytes without truncating would leave
  // "picture" remnants at the end.
  Write(target, "second");
  EXPECT_EQ(Contents(target), "second");
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(FileReplaceTest, MissingFolderIsReportedWithTheFileName) {
  const fs::path target = folder_ / "no-such-folder" / "still.JPG";
  try {
    Write(target, "picture");
    // Reached when nothing was thrown; without it the test would pass without checking any error.
    FAIL() << "no error";
  } catch (const platform::Error& error) {
    EXPECT_EQ(error.Code(), platform::ErrorCode::FileFailed);
    EXPECT_NE(error.Message().find("Could not save " + target.string()), std::string::npos) << error.Message();
    EXPECT_NE(error.Message().find("No such file or directory"), std::string::npos) << error.Message();
  }
}

// A write that fails half way (here at a file-size limit, as on a full disk) leaves the older
// file as it was and no temporary file behind.
TEST_F(FileReplaceTest, FailedWriteKeepsTheOlderFileIntact) {
  const fs::path target = folder_ / "still.JPG";
  Write(target, "older picture");
  std::string message;
  {
    // The 13 bytes of the older file were written before the limit applied, and 100000 bytes are
    // well past 4096. The inner block ends the limit object's life before the results are checked,
    // which is why the message is declared outside.
    FileSizeLimit limit(4096);
    if (!limit.Active()) GTEST_SKIP() << "no file-size limit on this system";
    try {
      Write(target, std::string(100000, 'x'));
    } catch (const platform::Error& error) {
      message = error.Message();
    }
  }
  EXPECT_NE(message.find("Could not save " + target.string() + ": File too large"), std::string::npos) << message;
  EXPECT_EQ(Contents(target), "older picture");
  EXPECT_EQ(FilesInFolder(), 1);
}

}  // namespace
