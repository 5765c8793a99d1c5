#pragma once
// The picture hand-off between a channel's stream client (the only writer) and its display
// thread (the only reader): three streams whose roles move by reference, never by copying.
//
//   Incoming(fill index)   being filled by the stream client (the cutter keeps the index)
//   the waiting picture    Incoming(ReadyIndex()), while PictureWaiting()
//   Displayed()            the picture the display thread is working on
//
// Publish and Take hold the lock themselves, so the exchange of roles and a publication
// exclude each other. PictureWaiting() is also read without the lock: only the client sets it,
// only the display thread clears it. The cut time travels with the waiting picture, for the
// hand-over latency record.
#include <atomic>
#include <chrono>

#include "platform/core/memory_stream.h"
#include "platform/core/sync.h"

class PictureHandOff {
 public:
  using Clock = std::chrono::steady_clock;
  using WaitResult = platform::AutoResetEvent::WaitResult;

  PictureHandOff() = default;
  PictureHandOff(const PictureHandOff&) = delete;
  PictureHandOff& operator=(const PictureHandOff&) = delete;

  // Client side.
  platform::MemoryStream& Incoming(int index) { return *IncomingStream[index]; }
  bool PictureWaiting() const { return ImageReady; }
  // Makes Incoming(index) the waiting picture, cut at completedAt, and wakes the display
  // thread. The caller has checked that no picture waits.
  void Publish(int index, Clock::time_point completedAt);

  // Display side.
  // Waits at most timeoutMs for a publication (or a Wake).
  WaitResult WaitForPicture(int timeoutMs) { return ImageEvent.Wait(timeoutMs); }
  // The event WaitForPicture waits for, for a wait that begins elsewhere.
  platform::AutoResetEvent& PictureEvent() { return ImageEvent; }
  // Exchanges the waiting picture with the displayed one; false (and nothing moves) when no
  // picture waits. completedAt receives the picture's cut time.
  bool Take(Clock::time_point& completedAt);
  platform::MemoryStream& Displayed() { return *DisplayStream; }

  // Wakes the display thread without a picture (it then looks at its termination request).
  void Wake() { ImageEvent.Set(); }
  int ReadyIndex() const { return ReadyStreamIndex; }

 private:
  platform::MemoryStream Streams[3];
  platform::MemoryStream* DisplayStream = &Streams[0];
  platform::MemoryStream* IncomingStream[2] = {&Streams[1], &Streams[2]};
  std::atomic<bool> ImageReady{false};
  int ReadyStreamIndex = 0;
  Clock::time_point ReadyCompletedAt;
  platform::ReadWriteLock StreamLock;
  platform::AutoResetEvent ImageEvent;
};
