// Still saving and AVI recording: the context menu's "Save Image", "Save AVI" and "Stop AVI".
#include <thread>

#include "control/kesh_srv_push.h"
#include "display/captioned_frame.h"
#include "display/kesh_srv_push_avi.h"
#include "display/pane_frame.h"
#include "display/still_image.h"
#include "platform/core/error.h"
#include "platform/files/file_names.h"
#include "platform/gui/dialogs.h"

void TKeshSrvPush::SaveDisplayedImage() {
  Trace("TKeshSrvPush::SaveDisplayedImage");
  SaveDialog->Filter = "Jpeg files (*.jpg)|*.jpg";
  if (!SaveDialog->Execute()) return;
  const std::string fileName = platform::WithExtension(SaveDialog->FileName, ".JPG");
  try {
    SaveCaptionedStill(Data.Panes, fileName);  // nothing when pane 0 shows no picture
  } catch (const platform::Error& failure) {
    platform::ShowErrorBox(failure.Message());
  }
}

void TKeshSrvPush::SaveAVI() {
  Trace("TKeshSrvPush::SaveAVI");
  if (Data.AVIRecording) return;
  SaveDialog->Filter = "AVI files (*.avi)|*.avi";
  if (!SaveDialog->Execute()) return;
  // Looked up only after the dialog has closed, so the recording takes its size from the picture
  // pane 0 holds at that moment; without one, no writer is created.
  const platform::JpegPicture* picture = PaneJpegPicture(Data.Panes, 0);
  if (!picture) return;
  const int width = picture->Width(), height = picture->Height();
  AVIWriter = std::make_unique<TKeshSrvPushAVI>(platform::WithExtension(SaveDialog->FileName, ".AVI"), width,
                                                CaptionedFrameHeight(width, height));
  // The record only borrows the writer, which AVIWriter owns, so this pointer is cleared before
  // each reset.
  Data.AVIWriter = AVIWriter.get();
  // True means recording has begun. False with a Problem is a failure and is reported through
  // EndRecording; false without one is dropped silently. Options are remembered only on success,
  // so a cancelled dialog keeps the earlier choice.
  if (AVIWriter->Open(width, height, RememberedCompressOptions ? &*RememberedCompressOptions : nullptr)) {
    RememberedCompressOptions = AVIWriter->ChosenOptions();
    Data.AVIRecording = true;
    RecordingAVI = true;
  } else if (!AVIWriter->Problem().empty()) {
    EndRecording();
  } else {  // a cancelled dialog
    Data.AVIWriter = nullptr;
    AVIWriter.reset();
  }
}

void TKeshSrvPush::StopAVI() {
  Trace("TKeshSrvPush::StopAVI");
  if (Data.AVIWriter && RecordingAVI) StopRecording();
}

// The order matters: the flag falls first, then the loop waits until the writer is no longer busy,
// and only then does EndRecording destroy it.
void TKeshSrvPush::StopRecording() {
  Data.AVIRecording = false;
  if (AVIWriter) {
    while (AVIWriter->IsBusy()) std::this_thread::yield();
  }
  EndRecording();
}

void TKeshSrvPush::EndRecording() {
  Data.AVIWriter = nullptr;
  RecordingAVI = false;
  if (!AVIWriter) return;
  // Path, frame count and problem are read here because the reset below destroys the writer.
  // OnRecordingEnd comes last, so its handler finds RecordingAVI false and LastRecording already
  // filled in.
  const RecordingEnd end{AVIWriter->Path(), AVIWriter->Frames(), AVIWriter->Problem()};
  AVIWriter.reset();
  LastRecording = end;
  if (OnRecordingEnd) OnRecordingEnd(end);
}
