#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tools/unitsim/ftp_path.h"

namespace unitsim {
namespace {

struct PathCase {
  const char* What;
  const char* Name;
  UnitPath Directory;
  std::optional<UnitPath> Path;
};

const UnitPath kBin{"bin"};
const PathCase kPathCases[] = {
    {"plain name", "disk.zip", {}, UnitPath{"disk.zip"}},
    {"backslashes from the top", "\\bin\\zip.cof", {}, UnitPath{"bin", "zip.cof"}},
    {"from the top inside a folder", "\\bin\\zip.cof", kBin, UnitPath{"bin", "zip.cof"}},
    {"slashes from the top", "/bin/zip.cof", {"other"}, UnitPath{"bin", "zip.cof"}},
    {"relative to the folder", "zip.cof", kBin, UnitPath{"bin", "zip.cof"}},
    {"dots and doubled slashes", "a/./b//c", {}, UnitPath{"a", "b", "c"}},
    {"up inside", "a\\..\\b", {}, UnitPath{"b"}},
    {"up to the top", "..", kBin, UnitPath{}},
    {"above the top", "../zip.cof", {}, std::nullopt},
    {"far above the top", "..\\..\\etc\\passwd", kBin, std::nullopt},
    {"above the top from the top", "/../x", kBin, std::nullopt},
    {"above the top after a folder", "a/../../x", {}, std::nullopt},
    {"up with a trailing backslash", "..\\", {}, std::nullopt},
};

class UnitsimFtpPathCase : public ::testing::TestWithParam<PathCase> {};

TEST_P(UnitsimFtpPathCase, StaysInsideTheRoot) {
  EXPECT_EQ(ResolveUnitPath(GetParam().Directory, GetParam().Name), GetParam().Path);
}

INSTANTIATE_TEST_SUITE_P(Names, UnitsimFtpPathCase, ::testing::ValuesIn(kPathCases),
                         test_support::NamedBy(&PathCase::What));

TEST(UnitsimFtpPath, ANulInsideANameIsRefused) {
  // A C file call would cut the name short.
  EXPECT_EQ(ResolveUnitPath({}, std::string_view("a\0b", 3)), std::nullopt);
}

TEST(UnitsimFtpPath, PathTextIsSlashSeparated) {
  EXPECT_EQ(UnitPathText({}), "/");
  EXPECT_EQ(UnitPathText({"bin", "sub"}), "/bin/sub");
}

}  // namespace
}  // namespace unitsim
