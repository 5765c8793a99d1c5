#pragma once
// The picture hand-off between a channel's stream client (the only writer) and its display
// thread (the only reader): three streams whose roles move by reference, never by copying.
//
//   IncomingStream[StreamIndex]      being filled by the stream client
//   IncomingStream[ReadyStreamIndex] a complete picture waiting, while ImageReady
//   DisplayStream                    the picture the display thread is working on
//
// Publishing (client): under the write side of StreamLock set ImageReady and ReadyStreamIndex,
// then set ImageEvent. Taking (display thread): under the read side, exchange DisplayStream with
// IncomingStream[ReadyStreamIndex] and clear ImageReady. ImageReady is also read without the
// lock (only the client sets it, only the thread clears it), hence atomic.
// ReadyCompletedAt travels with the waiting picture, for the hand-over latency record.
#include <atomic>
#include <chrono>

#include "platform/memory_stream.h"
#include "platform/sync.h"

struct PictureHandOff {
  platform::MemoryStream Streams[3];
  platform::MemoryStream* DisplayStream = &Streams[0];
  platform::MemoryStream* IncomingStream[2] = {&Streams[1], &Streams[2]};
  std::atomic<bool> ImageReady{false};
  int ReadyStreamIndex = 0;
  std::chrono::steady_clock::time_point ReadyCompletedAt;  // when the waiting picture was cut
  platform::ReadWriteLock StreamLock;
  platform::AutoResetEvent ImageEvent;
};
