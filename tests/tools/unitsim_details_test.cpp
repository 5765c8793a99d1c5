#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tests/tools/unit_stream_client.h"
#include "tools/unitsim/details_header.h"

namespace unitsim {
namespace {

using unitsim_test::Bytes;

Bytes Segment(DetailsKind kind, const PictureDetails& details) {
  Bytes bytes(DetailsSegmentSize(kind), 0xEE);
  WriteDetailsSegment(kind, details, bytes.data());
  return bytes;
}

struct DetailsCase {
  const char* What;
  PictureDetails Details;
  const char* Date;  // as the text header writes it
  const char* Time;
};

const DetailsCase kDetailsCases[] = {
    {"the epoch", {1, "Camera 1", 0}, "01/01/1970", "00:00:00"},
    {"camera 16", {16, "Gate", unitsim_test::UtcSeconds(2003, 12, 25, 14, 5, 0)}, "25/12/2003", "14:05:00"},
    {"no name", {7, "", unitsim_test::UtcSeconds(2037, 12, 31, 23, 59, 59)}, "31/12/2037", "23:59:59"},
    {"longest name",
     {3, std::string(kMaxCameraNameLength, 'x'), unitsim_test::UtcSeconds(2004, 1, 1, 0, 0, 0)},
     "01/01/2004",
     "00:00:00"},
};

class UnitsimDetailsHeaderCase : public ::testing::TestWithParam<DetailsCase> {};

TEST_P(UnitsimDetailsHeaderCase, BinaryHeaderReadsBackAtItsOffsets) {
  const PictureDetails& details = GetParam().Details;
  const Bytes segment = Segment(DetailsKind::Binary, details);
  // FF E0, length counting itself and the data, then the identifier with its NUL.
  ASSERT_EQ(segment.size(), 128u);
  EXPECT_EQ(segment[0], 0xFF);
  EXPECT_EQ(segment[1], 0xE0);
  EXPECT_EQ(std::size_t(segment[2]) << 8 | segment[3], segment.size() - 2);
  const auto read = unitsim_test::ReadBinaryDetails(segment);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Camera, details.Camera);
  EXPECT_EQ(read->Name, details.Name);
  EXPECT_EQ(read->Seconds, details.Seconds);
  EXPECT_EQ(read->Zone, 0);
}

TEST_P(UnitsimDetailsHeaderCase, TextHeaderReadsBackLineByLine) {
  const PictureDetails& details = GetParam().Details;
  const Bytes segment = Segment(DetailsKind::Text, details);
  ASSERT_EQ(segment[1], 0xFE);
  EXPECT_EQ(std::size_t(segment[2]) << 8 | segment[3], segment.size() - 2);
  const auto lines = unitsim_test::ReadTextDetails(segment);
  ASSERT_TRUE(lines);  // also proves that the whole text is CR LF lines
  EXPECT_EQ(lines->at("Number"), std::to_string(details.Camera));
  EXPECT_EQ(lines->count("Name") ? lines->at("Name") : "", details.Name);
  EXPECT_EQ(lines->at("Date"), GetParam().Date);
  EXPECT_EQ(lines->at("Time"), GetParam().Time);
  EXPECT_EQ(lines->at("UTCoffset"), "0");
  for (const char* key : {"Version", "Site-Id", "Active-alarms", "Locale"})
    EXPECT_EQ(lines->count(key), 1u) << key;
}

INSTANTIATE_TEST_SUITE_P(Pictures, UnitsimDetailsHeaderCase, ::testing::ValuesIn(kDetailsCases),
                         test_support::NamedBy(&DetailsCase::What));

TEST(UnitsimDetailsHeader, LongNamesAreCutToFit) {
  const PictureDetails details{2, std::string(200, 'n'), 0};
  EXPECT_EQ(unitsim_test::ReadBinaryDetails(Segment(DetailsKind::Binary, details))->Name,
            std::string(kMaxCameraNameLength, 'n'));
  EXPECT_EQ(unitsim_test::ReadTextDetails(Segment(DetailsKind::Text, details))->at("Name"),
            std::string(kMaxCameraNameLength, 'n'));
}

}  // namespace
}  // namespace unitsim
