/*
 * Runs a table of paths through the function that gives a chosen file name its extension. The new
 * extension brings its own dot and replaces what follows from the last dot of the final component,
 * or is appended where there is none.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/files/file_names.h"

namespace {

struct ExtensionCase {
  const char* name;  // of the row
  const char* chosen;
  const char* extension;
  const char* saved;
};

class WithExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(WithExtensionTest, ReplacesFromTheLastDotOfTheLastComponent) {
  EXPECT_EQ(platform::WithExtension(GetParam().chosen, GetParam().extension), GetParam().saved);
}

// Slash and backslash both end a folder name, so the dot in "/data/my.clips/take" is not touched
// and .AVI is appended. A leading dot does count: "/tmp/.jpg" becomes "/tmp/.JPG".
INSTANTIATE_TEST_SUITE_P(
    Names, WithExtensionTest,
    ::testing::Values(ExtensionCase{"NoDotGetsItAppended", "snapshot", ".JPG", "snapshot.JPG"},
                      ExtensionCase{"OtherExtensionReplaced", "a.jpeg", ".JPG", "a.JPG"},
                      ExtensionCase{"LowerCaseBecomesUpperCase", "/home/user/still.jpg", ".JPG", "/home/user/still.JPG"},
                      ExtensionCase{"RecordingName", "clip.avi", ".AVI", "clip.AVI"},
                      ExtensionCase{"OnlyTheLastDotCounts", "camera.1.still.jpg", ".JPG", "camera.1.still.JPG"},
                      ExtensionCase{"DotInAFolderName", "/data/my.clips/take", ".AVI", "/data/my.clips/take.AVI"},
                      ExtensionCase{"DotInAWindowsFolderName", "C:\\My.Pictures\\snap", ".JPG",
                                    "C:\\My.Pictures\\snap.JPG"},
                      ExtensionCase{"TrailingDot", "still.", ".JPG", "still.JPG"},
                      ExtensionCase{"NameThatIsAllExtension", "/tmp/.jpg", ".JPG", "/tmp/.JPG"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
