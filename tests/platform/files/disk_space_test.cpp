// The size and free space of a file's file system, against the standard library's own query.
#include "platform/files/disk_space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_path.h"

namespace {

namespace fs = std::filesystem;

TEST(DiskSpace, FileAndItsFolderGiveTheirFileSystemsSizeAndRoom) {
  const std::string file = TestTempPath("disk-space.bin");
  { std::ofstream(file) << "x"; }
  const fs::space_info reference = fs::space(fs::path(file).parent_path());
  for (const std::string& path : {file, fs::path(file).parent_path().string()}) {
    SCOPED_TRACE(path);
    const std::optional<platform::DiskSpace> space = platform::DiskSpaceOf(path);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->Size, reference.capacity);
    EXPECT_LE(space->Available, space->Size);
    // Other processes write meanwhile: the same room within a little.
    const double difference = double(space->Available) - double(reference.available);
    EXPECT_LT(std::abs(difference), 256.0 * (1 << 20)) << space->Available << " against " << reference.available;
  }
  fs::remove(file);
  EXPECT_FALSE(platform::DiskSpaceOf(TestTempPath("no-such-folder/x/y")));
}

}  // namespace
