#pragma once
// One display thread per channel of the stream client, which creates, owns and ends it. The
// client publishes complete pictures into GetHandOff(); the thread takes the newest, reads its
// details header, decodes it and, through a synchronised call, puts it into its pane or panes
// on the GUI thread together with the caption changes the details ask for; while an AVI
// recording runs, the thread of channel 0 then adds pane 0's captioned frame to it.
#include <memory>
#include <string>
#include <string_view>

#include "display/caption_refresh.h"
#include "display/hand_over_latency.h"
#include "display/image_details.h"
#include "model/display_share.h"
#include "model/picture_hand_off.h"
#include "platform/core/thread.h"
#include "platform/media/jpeg_picture.h"

class TServerPushDisplayThread final : public platform::Thread {
 public:
  // The thread's channel is data.Channel.
  TServerPushDisplayThread(const DisplayShare& data, bool createSuspended);
  ~TServerPushDisplayThread() override;

  int GetChannel() const { return Channel; }
  // Null when the streams could not be allocated: the thread then shows nothing.
  PictureHandOff* GetHandOff() { return HandOff.get(); }
  // Details of the last picture whose header was found (read on the GUI thread only while the
  // thread is blocked in a hand-over, or after it has ended).
  const ImageDetails& GetDetails() const { return Details; }
  // Cut-to-pane times of the pictures this thread has put into panes (GUI thread only).
  const HandOverLatency& GetLatency() const { return Latency; }
  // The size the last picture that did not decode declared; 0 x 0 before one, or when its
  // header could not be read (GUI thread only).
  platform::Size GetLastUndecodableSize() const { return LastUndecodableSize; }

 protected:
  void Execute() override;

 private:
  void SwapDisplayBuffer();
  bool ReadImageDetails();
  void ProcessImageUsingJPEGConversion();
  // Runs method on the GUI thread and, in the same wait, waits for the next picture.
  void HandOver(const std::function<void()>& method);
  void AssignAJPEGImage();      // GUI thread
  void ApplyPendingCaptions();  // GUI thread
  void SaveAVI();               // GUI thread, at the end of every AssignAJPEGImage
  // Its own pane, or in the multi-camera layouts every pane showing the picture's camera.
  PaneSet PanesShowingPicture() const;
  bool Tracing() const;
  void Trace(std::string_view line) const;

  DisplayShare Data;
  ImageDetails Details;
  int Channel = 0;
  std::unique_ptr<PictureHandOff> HandOff;
  platform::JpegPicture JpegImage;
  CaptionRefresh PendingCaptions;  // decided on this thread, applied in AssignAJPEGImage
  HandOverLatency::Clock::time_point DisplayCompletedAt;  // when the picture in work was cut
  HandOverLatency Latency;
  platform::Size LastUndecodableSize;  // GUI thread
};
