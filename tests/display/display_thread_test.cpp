// The display thread's own life: a construction that fails never starts a thread, and ending
// the thread ends a decode in progress.
#include "display/display_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "model/connection_record.h"
#include "platform/core/debug_output.h"
#include "platform/gui/dialogs.h"
#include "platform/media/bitmap.h"
#include "platform/media/jpeg_picture.h"
#include "tests/support/failing_allocation.h"

namespace {

// Every allocation the construction makes fails in turn (trace lines included, as tracing is
// on): each time either no thread object comes about, or one without streams that never runs.
TEST(TServerPushDisplayThread, AThreadWhoseConstructionFailsNeverStarts) {
  TConnectionRecord data;
  data.TraceEnabled = true;
  platform::ScriptedDialogs dialogs;
  int failures = 0;
  for (long nth = 1;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth));
    platform::DebugCapture trace;
    std::unique_ptr<TServerPushDisplayThread> thread;
    bool failed = false;
    bool threw = false;
    {
      FailingAllocation failing(nth);
      try {
        thread = std::make_unique<TServerPushDisplayThread>(data.ForDisplayThread(0), false);
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      failed = failing.Failed();
    }
    if (!failed) {
      // Construction needed fewer allocations: this one runs.
      ASSERT_TRUE(thread);
      ASSERT_NE(thread->GetHandOff(), nullptr);
      break;
    }
    ++failures;
    if (threw) {
      // Only the object's own memory and its platform thread state come before the constructor
      // can catch anything; the stream client reports those as "Could not create display thread".
      EXPECT_LE(nth, 2) << "the constructor let a failure escape";
      continue;
    }
    EXPECT_EQ(thread->GetHandOff(), nullptr);
    thread->Terminate();
    thread->WaitFor();
    thread.reset();
    EXPECT_FALSE(trace.ContainsPrefix("TServerPushDisplayThread::Execute")) << "a thread without streams ran";
  }
  EXPECT_GT(failures, 5);
}

// A picture that takes long to decode: ending the thread stops the decode rather than waiting
// for it, so a display thread ends within its half second whatever it was decoding.
TEST(TServerPushDisplayThread, EndingStopsADecodeInProgress) {
  platform::Bitmap large(8192, 4096);
  std::uint8_t* pixels = large.MutablePixels();
  for (std::size_t i = 0; i < std::size_t(large.BytesPerLine()) * large.Height(); ++i) pixels[i] = std::uint8_t(i * 7 / 5);
  const std::vector<std::uint8_t> picture = platform::EncodeJpeg(large, 90);

  TConnectionRecord data;
  data.TraceEnabled = true;
  platform::DebugCapture trace;
  TServerPushDisplayThread thread(data.ForDisplayThread(0), false);
  PictureHandOff& handOff = *thread.GetHandOff();
  handOff.Incoming(0).Append(picture.data(), picture.size());
  handOff.Incoming(0).SetPosition(0);
  handOff.Publish(0, PictureHandOff::Clock::now());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!trace.Contains("TServerPushDisplayThread::ProcessImageUsingJPEGConversion") &&
         std::chrono::steady_clock::now() < deadline) {
  }
  thread.Terminate();
  thread.WaitFor();
  EXPECT_TRUE(trace.Contains("TServerPushDisplayThread::ProcessImageUsingJPEGConversion Decoding stopped"));
  EXPECT_EQ(data.Counters.UndecodableCount[0], 1);
}

}  // namespace
