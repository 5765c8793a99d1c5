// The component stream format: its bytes field by field, the round trip of every value kind,
// streams that must be refused without reading past their end, and components the writer
// refuses because they would not read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "activex/component_stream.h"
#include "tests/support/case_names.h"

namespace {

using namespace automation;
using Bytes = std::vector<std::uint8_t>;

StreamComponent Sample() {
  return {"TKeshSrvPush", "Viewer1",
          {{"URL", std::string("10.0.0.7")},
           {"WebPort", std::int32_t(8080)},
           {"FullCamNum", std::int32_t(3)},
           {"MaxCam", std::int32_t(-200)},
           {"Serial", std::int32_t(100000)},
           {"QuadMode", true},
           {"TextEnable", false},
           {"Resolution", StreamIdent{"Medium"}},
           {"DisplayText", std::string(300, 'x')}}};
}

TEST(ComponentStream, WritesTheFormatFieldByField) {
  const StreamComponent component{"TK", "N", {{"A", std::int32_t(5)}, {"B", true}, {"C", std::string("hi")}}};
  const Bytes expected = {
      'T', 'P', 'F', '0',       // signature
      2, 'T', 'K',              // class name
      1, 'N',                   // component name
      1, 'A', 2, 5,             // A = 5 (one-byte integer)
      1, 'B', 9,                // B = true
      1, 'C', 6, 2, 'h', 'i',   // C = "hi" (short text)
      0,                        // end of the properties
      0,                        // end of the children
  };
  EXPECT_EQ(WriteComponentStream(component), expected);
}

TEST(ComponentStream, RoundTripsEveryValueKind) {
  const Bytes bytes = WriteComponentStream(Sample());
  const ComponentReadResult read = ReadComponentStream(bytes);
  ASSERT_TRUE(read.Component) << read.Error;
  EXPECT_EQ(*read.Component, Sample());
  EXPECT_EQ(read.BytesRead, bytes.size());
}

TEST(ComponentStream, AClassNameWhoseLengthLooksLikeFlagsRoundTrips) {
  const StreamComponent component{std::string(244, 'T'), "N", {{"A", true}}};
  const Bytes bytes = WriteComponentStream(component);
  EXPECT_EQ(bytes[4], 0xF0);  // an empty set of filer flags before the length byte 244
  const ComponentReadResult read = ReadComponentStream(bytes);
  ASSERT_TRUE(read.Component) << read.Error;
  EXPECT_EQ(*read.Component, component);
}

TEST(ComponentStream, ReadsWideAndFilerFlaggedForms) {
  const Bytes bytes = {
      'T', 'P', 'F', '0',
      0xF1,                                 // filer flags: inherited
      2, 'T', 'K', 0,                       // class, empty component name
      1, 'W', 18, 2, 0, 0, 0, 'o', 0, 0xE9, 0,  // W = wide "oé"
      1, 'L', 12, 3, 0, 0, 0, 'a', 'b', 'c',    // L = long text "abc"
      0, 0};
  const ComponentReadResult read = ReadComponentStream(bytes);
  ASSERT_TRUE(read.Component) << read.Error;
  EXPECT_EQ(read.Component->Properties[0].Value, StreamValue(std::string("o\xE9")));
  EXPECT_EQ(read.Component->Properties[1].Value, StreamValue(std::string("abc")));
}

struct UnwritableCase {
  const char* What;
  StreamComponent Component;
};

class ComponentStreamUnwritable : public testing::TestWithParam<UnwritableCase> {};

// The reader would refuse these, or end the property list early.
TEST_P(ComponentStreamUnwritable, IsRefusedByTheWriter) {
  EXPECT_THROW(WriteComponentStream(GetParam().Component), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    Components, ComponentStreamUnwritable,
    testing::Values(UnwritableCase{"no class name", {"", "N", {{"A", true}}}},
                    UnwritableCase{"a property without a name", {"TK", "N", {{"A", true}, {"", true}, {"B", false}}}}),
    test_support::NamedBy(&UnwritableCase::What));

TEST(ComponentStream, RefusesEveryTruncation) {
  const Bytes whole = WriteComponentStream(Sample());
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const ComponentReadResult read = ReadComponentStream(std::span(whole.data(), size));
    EXPECT_FALSE(read.Component) << "cut at " << size;
    EXPECT_FALSE(read.Error.empty()) << "cut at " << size;
  }
}

struct CorruptCase {
  const char* name;
  Bytes bytes;
};

void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class ComponentStreamCorrupt : public testing::TestWithParam<CorruptCase> {};

TEST_P(ComponentStreamCorrupt, IsRefusedWithAReason) {
  const ComponentReadResult read = ReadComponentStream(GetParam().bytes);
  EXPECT_FALSE(read.Component);
  EXPECT_FALSE(read.Error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ComponentStreamCorrupt,
    testing::Values(
        CorruptCase{"NoSignature", {'T', 'P', 'F', '1', 1, 'T', 0, 0, 0}},
        CorruptCase{"UnknownValueTag", {'T', 'P', 'F', '0', 1, 'T', 0, 1, 'A', 99, 0, 0}},
        CorruptCase{"LongTextPastTheEnd", {'T', 'P', 'F', '0', 1, 'T', 0, 1, 'A', 12, 0xFF, 0xFF, 0xFF, 0xFF, 'x', 0, 0}},
        CorruptCase{"WideTextPastTheEnd", {'T', 'P', 'F', '0', 1, 'T', 0, 1, 'A', 18, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}},
        CorruptCase{"ShortTextPastTheEnd", {'T', 'P', 'F', '0', 1, 'T', 0, 1, 'A', 6, 200, 'x'}},
        CorruptCase{"AChildComponent", {'T', 'P', 'F', '0', 1, 'T', 0, 0, 1, 'C', 0, 0, 0}},
        CorruptCase{"NoClassName", {'T', 'P', 'F', '0', 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

}  // namespace
