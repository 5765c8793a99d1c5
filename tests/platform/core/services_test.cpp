/*
 * Checks two small services with state shared by the whole process: debug lines that go to
 * captures and to a file at once, and a random number sequence that a seed repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/debug_output.h"
#include "platform/core/random.h"
#include "tests/support/temp_path.h"

namespace {

TEST(DebugOutputTest, CapturesCollectLinesAndTheFileSinkGetsOneLineEach) {
  const std::string path = TestTempPath("core_debug_output_trace.txt");
  // The file is compared as a whole later, so lines from an earlier run must not be in it.
  std::remove(path.c_str());
  ASSERT_TRUE(platform::SetDebugSink(path));
  {
    platform::DebugCapture capture;
    platform::DebugOutput("TServerPushClient::TServerPushClient");
    platform::DebugOutput("TServerPushDisplayThread::Execute 2");
    EXPECT_TRUE(capture.Contains("TServerPushDisplayThread::Execute 2"));
    // Contains wants a whole line, so the text without its final 2 is not found. ContainsPrefix
    // accepts the start of one.
    EXPECT_FALSE(capture.Contains("TServerPushDisplayThread::Execute"));
    EXPECT_TRUE(capture.ContainsPrefix("TServerPushDisplayThread::"));
    EXPECT_EQ(capture.Lines().size(), 2u);
    // Clearing empties the capture alone; both lines are still expected in the file.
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
  // Seeding again must bring back the same 200 numbers in the same order.
  platform::SeedRandom(1234);
  for (int value : first) {
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 32767);
    ASSERT_EQ(platform::RandomNumber(), value);
  }
  // Guards against a generator that repeats one number, which would pass the checks above.
  EXPECT_NE(std::count(first.begin(), first.end(), first[0]), long(first.size()));
}

}  // namespace
