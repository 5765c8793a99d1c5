/*
 * Exercises four small services: debug tracing to captures and a file, the seeded random
 * generator, recognition and lookup of host addresses, and memory for pixel words. The debug sink,
 * the random seed and the installed resolver live outside the test objects. The tests that change
 * the sink or the resolver therefore undo this before they end, and the random test seeds the
 * generator itself before drawing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/debug_output.h"
#include "platform/host_names.h"
#include "platform/pixel_memory.h"
#include "platform/random.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_path.h"

namespace {

TEST(DebugOutputTest, CapturesCollectLinesAndTheFileSinkGetsOneLineEach) {
  const std::string path = TestTempPath("core_debug_output_trace.txt");
  // The final check compares the whole file, so a trace left by an earlier run has to go first.
  std::remove(path.c_str());
  ASSERT_TRUE(platform::SetDebugSink(path));
  {
    platform::DebugCapture capture;
    platform::DebugOutput("TServerPushClient::TServerPushClient");
    platform::DebugOutput("TServerPushDisplayThread::Execute 2");
    EXPECT_TRUE(capture.Contains("TServerPushDisplayThread::Execute 2"));
    // Contains matches a complete line: the same text without its " 2" is not found, whereas
    // ContainsPrefix accepts the beginning of one.
    EXPECT_FALSE(capture.Contains("TServerPushDisplayThread::Execute"));
    EXPECT_TRUE(capture.ContainsPrefix("TServerPushDisplayThread::"));
    EXPECT_EQ(capture.Lines().size(), 2u);
    // Clearing empties the capture alone; both lines are still expected in the file below.
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
  }
  ASSERT_TRUE(platform::SetDebugSink(""));
  platform::DebugOutput("after the sink was switched off");

  std::ifstream file(path);
  std::stringstream contents;
  contents << file.rdbuf();
  EXPECT_EQ(contents.str(), "TServerPushClient::TServerPushClient\nTServerPushDisplayThread::Execute 2\n");
  EXPECT_FALSE(platform::SetDebugSink("/nonexistent-folder/trace.txt"));
  std::remove(path.c_str());
}

TEST(RandomNumberTest, StaysInRangeAndRepeatsForASeed) {
  platform::SeedRandom(1234);
  std::vector<int> first;
  for (int i = 0; i < 200; ++i) first.push_back(platform::RandomNumber());
  // The same seed must replay the same 200 values, which the loop compares one by one as it checks
  // the range.
  platform::SeedRandom(1234);
  for (int value : first) {
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 32767);
    ASSERT_EQ(platform::RandomNumber(), value);
  }
  // A generator stuck on one value would pass the range and repeat checks; here its count would
  // equal 200 and fail.
  EXPECT_NE(std::count(first.begin(), first.end(), first[0]), long(first.size()));
}

struct AddressText {
  const char* What;
  const char* Text;
  bool Dotted;
};

// Accepted is exactly four groups of 0 to 255 with nothing around them, so a leading blank is
// enough to refuse an otherwise good address.
const AddressText kAddressTexts[] = {
    {"an address", "192.168.1.20", true}, {"all zeros", "0.0.0.0", true},
    {"a group over 255", "256.1.1.1", false}, {"three groups", "1.2.3", false},
    {"five groups", "1.2.3.4.5", false},      {"a name", "camera", false},
    {"empty", "", false},                     {"a leading blank", " 1.2.3.4", false}};

class DottedAddressTest : public ::testing::TestWithParam<AddressText> {};

TEST_P(DottedAddressTest, IsRecognised) { EXPECT_EQ(platform::IsDottedIPv4(GetParam().Text), GetParam().Dotted); }

INSTANTIATE_TEST_SUITE_P(Texts, DottedAddressTest, ::testing::ValuesIn(kAddressTexts),
                         test_support::NamedBy(&AddressText::What));

TEST(HostNamesTest, ResolvesNames) {
  EXPECT_EQ(platform::ResolveHostName("127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(platform::ResolveHostName("localhost"), "127.0.0.1");
  EXPECT_EQ(platform::ResolveHostName(""), std::nullopt);
}

TEST(HostNamesTest, LookUpGoesThroughTheInstalledResolverWhileItLives) {
  // Both resolvers write to this list by reference, so it is declared before them and outlives
  // them.
  std::vector<std::string> asked;
  {
    platform::ScopedHostNameResolver outer([&](const std::string& name) -> std::optional<std::string> {
      asked.push_back("outer " + name);
      return "127.0.0.8";
    });
    {
      platform::ScopedHostNameResolver inner([&](const std::string& name) -> std::optional<std::string> {
        asked.push_back("inner " + name);
        return std::nullopt;
      });
      // The inner resolver's empty answer is final: the outer one is not asked about unit-a, as
      // the order in the list confirms.
      EXPECT_EQ(platform::LookUpHostName("unit-a"), std::nullopt);
    }
    // Leaving the block removed the inner resolver and put the outer one back in charge.
    EXPECT_EQ(platform::LookUpHostName("unit-b"), "127.0.0.8");
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"inner unit-a", "outer unit-b"}));
  EXPECT_EQ(platform::LookUpHostName("127.0.0.1"), "127.0.0.1");  // the system's again
}

// Pixel memory holds every word written to it, to the last, on either side of the size from
// which large pages are asked for and past a whole large page, for as long as a copy is held.
class PixelMemoryTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PixelMemoryTest, HoldsEveryWordWhileACopyLives) {
  const std::size_t count = GetParam();
  // 1021 words are 4084 bytes, just under 4 KB, so the stride skips no 4 KB page. Writing the
  // index as the value exposes words that land in the wrong place.
  constexpr std::size_t kStep = 1021;
  std::shared_ptr<std::uint32_t[]> copy;
  {
    const std::shared_ptr<std::uint32_t[]> words = platform::AllocatePixelWords(count);
    for (std::size_t i = 0; i < count; i += kStep) words[i] = std::uint32_t(i);
    // Written after the loop because the stride can hit the last word too: with a count of 1 this
    // replaces the 0 stored at index 0. The reading loop stops before the last word for the same
    // reason.
    words[count - 1] = 0xA5A5A5A5u;
    copy = words;
  }
  for (std::size_t i = 0; i + 1 < count; i += kStep) ASSERT_EQ(copy[i], std::uint32_t(i));
  EXPECT_EQ(copy[count - 1], 0xA5A5A5A5u);
}

// A word is 4 bytes: 1 << 18 words are exactly 1 MB, one word fewer ends just below it, and (1 <<
// 19) + 3 words end 12 bytes past 2 MB.
INSTANTIATE_TEST_SUITE_P(Sizes, PixelMemoryTest,
                         ::testing::Values(std::size_t(1), std::size_t(1) << 18 /* 1 MB */, (std::size_t(1) << 18) - 1,
                                           std::size_t(704) * 576 + 8, (std::size_t(1) << 19) + 3 /* past 2 MB */));

}  // namespace
