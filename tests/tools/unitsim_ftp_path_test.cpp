#include <gtest/gtest.h>

#include "tools/unitsim/ftp_path.h"

namespace unitsim {
namespace {

TEST(UnitsimFtpPath, NamesStayInsideTheRoot) {
  const UnitPath bin{"bin"};
  const struct {
    const char* Name;
    UnitPath Directory;
    std::optional<UnitPath> Path;
  } kCases[] = {
      {"disk.zip", {}, UnitPath{"disk.zip"}},
      {"\\bin\\zip.cof", {}, UnitPath{"bin", "zip.cof"}},
      {"\\bin\\zip.cof", bin, UnitPath{"bin", "zip.cof"}},
      {"/bin/zip.cof", {"other"}, UnitPath{"bin", "zip.cof"}},
      {"zip.cof", bin, UnitPath{"bin", "zip.cof"}},
      {"a/./b//c", {}, UnitPath{"a", "b", "c"}},
      {"a\\..\\b", {}, UnitPath{"b"}},
      {"..", bin, UnitPath{}},
      {"../zip.cof", {}, std::nullopt},
      {"..\\..\\etc\\passwd", bin, std::nullopt},
      {"/../x", bin, std::nullopt},
      {"a/../../x", {}, std::nullopt},
      {"..\\", {}, std::nullopt},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(ResolveUnitPath(row.Directory, row.Name), row.Path);
  }
  // A NUL inside a name (which a C file call would cut short) is refused.
  EXPECT_EQ(ResolveUnitPath({}, std::string_view("a\0b", 3)), std::nullopt);
}

TEST(UnitsimFtpPath, PathTextIsSlashSeparated) {
  EXPECT_EQ(UnitPathText({}), "/");
  EXPECT_EQ(UnitPathText({"bin", "sub"}), "/bin/sub");
}

}  // namespace
}  // namespace unitsim
