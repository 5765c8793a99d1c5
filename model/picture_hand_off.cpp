#include "model/picture_hand_off.h"

#include <utility>

void PictureHandOff::Publish(int index, Clock::time_point completedAt) {
  StreamLock.BeginWrite();
  ImageReady = true;
  ReadyStreamIndex = index;
  ReadyCompletedAt = completedAt;
  StreamLock.EndWrite();
  ImageEvent.Set();
}

bool PictureHandOff::Take(Clock::time_point& completedAt) {
  StreamLock.BeginRead();
  const bool waiting = ImageReady;
  if (waiting) {
    std::swap(DisplayStream, IncomingStream[ReadyStreamIndex]);
    ImageReady = false;
    completedAt = ReadyCompletedAt;
  }
  StreamLock.EndRead();
  return waiting;
}
