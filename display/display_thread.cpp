#include "display/display_thread.h"

#include <algorithm>
#include <new>
#include <span>

#include "client/connection_record.h"
#include "platform/debug_output.h"
#include "platform/dialogs.h"
#include "platform/image_view.h"
#include "platform/locale_formats.h"
#include "platform/panel.h"

namespace {

constexpr int kWaitMilliseconds = 500;

// The strips of the control's panes, as the caption refresh sees them.
class RecordPaneCaptions final : public PaneCaptions {
 public:
  explicit RecordPaneCaptions(TConnectionRecord& data) : data_(data) {}
  bool HasStrip(Strip strip, int pane) const override { return Panel(strip, pane) != nullptr; }
  const std::string& Caption(Strip strip, int pane) const override { return Panel(strip, pane)->Caption(); }
  void SetCaption(Strip strip, int pane, const std::string& caption) override {
    platform::Panel* panel = Panel(strip, pane);
    panel->SetCaption(caption);
    panel->Repaint();
  }

 private:
  platform::Panel* Panel(Strip strip, int pane) const {
    return strip == Strip::Header ? data_.ImageHeader[pane] : data_.ImageFooter[pane];
  }
  TConnectionRecord& data_;
};

}  // namespace

TServerPushDisplayThread::TServerPushDisplayThread(TConnectionRecord& data, bool createSuspended)
    : Thread(createSuspended), Data(data), Channel_(data.NewThreadChannel) {
  try {
    Trace("TServerPushDisplayThread::TServerPushDisplayThread( " + std::to_string(createSuspended) + " )" +
          std::to_string(Channel_));
    try {
      HandOff_ = std::make_unique<PictureHandOff>();
    } catch (const std::bad_alloc&) {
      platform::ShowMessage("Could not allocate space for Memory Stream Buffer");
      return;  // never started: a thread without streams shows nothing
    }
    Trace("TServerPushDisplayThread::TServerPushDisplayThread Finished " + std::to_string(createSuspended) +
          " " + std::to_string(Channel_));
  } catch (...) {
    Trace("TServerPushDisplayThread::TServerPushDisplayThread Exception");
  }
  AfterConstruction();
}

TServerPushDisplayThread::~TServerPushDisplayThread() {
  Terminate();
  WaitFor();
  const std::string line = "TServerPushDisplayThread::~TServerPushDisplayThread " + std::to_string(Channel_);
  Trace(line);
  HandOff_.reset();
  Trace(line + " Finished");
}

bool TServerPushDisplayThread::Tracing() const { return Data.TraceEnabled; }

void TServerPushDisplayThread::Trace(const std::string& line) const {
  if (Tracing()) platform::DebugOutput(line);
}

void TServerPushDisplayThread::Execute() {
  const std::string channel = std::to_string(Channel_);
  Trace("TServerPushDisplayThread::Execute " + channel);
  while (!Terminated()) {
    if (Tracing())
      Trace("TServerPushDisplayThread::Waiting : " + channel + "( Terminated : " + std::to_string(Terminated()) +
            " )");
    if (HandOff_->ImageEvent.Wait(kWaitMilliseconds) == platform::AutoResetEvent::WaitResult::TimedOut)
      continue;
    Trace("TServerPushDisplayThread::GotWaitEvent");
    if (!HandOff_->ImageReady) continue;
    Trace("TServerPushDisplayThread::UpdateImage");
    SwapDisplayBuffer();
    ReadImageDetails();
    ProcessImageUsingJPEGConversion();
  }
  Trace("TServerPushDisplayThread::Execute " + channel + "Finished");
}

void TServerPushDisplayThread::SwapDisplayBuffer() {
  if (Tracing()) Trace("TServerPushDisplayThread::SwapDisplayBuffer " + std::to_string(Channel_));
  PictureHandOff& handOff = *HandOff_;
  handOff.StreamLock.BeginRead();
  std::swap(handOff.DisplayStream, handOff.IncomingStream[handOff.ReadyStreamIndex]);
  handOff.ImageReady = false;
  DisplayCompletedAt_ = handOff.ReadyCompletedAt;
  handOff.StreamLock.EndRead();
}

bool TServerPushDisplayThread::ReadImageDetails() {
  const platform::MemoryStream& stream = *HandOff_->DisplayStream;
  const std::size_t window = std::min(stream.Size(), kDetailsSearchWindow);
  const DetailsHeaderKind found =
      ::ReadImageDetails(std::span(stream.Data(), window), int(Data.CGIType), Details_, platform::UserLocale(),
                         Channel_, Tracing());
  PendingCaptions_ = DecideCaptionRefresh(found, Details_, Channel_, Data.LayoutKind,
                                          std::span<const std::int16_t, kPaneCount>(Data.PaneCamera));
  return found != DetailsHeaderKind::None;
}

void TServerPushDisplayThread::ProcessImageUsingJPEGConversion() {
  Trace("TServerPushDisplayThread::ProcessImageUsingJPEGConversion");
  platform::MemoryStream& stream = *HandOff_->DisplayStream;
  stream.SetPosition(0);
  // A picture that does not decode leaves the pane with the picture it had; the captions its
  // details header asked for still change.
  if (!JpegImage.LoadFromStream(stream)) {
    Trace("TServerPushDisplayThread::ProcessImageUsingJPEGConversion " + JpegImage.LastError());
    if (PendingCaptions_.Panes.any()) Synchronise([this] { ApplyPendingCaptions(); });
    return;
  }
  Synchronise([this] { AssignAJPEGImage(); });
}

void TServerPushDisplayThread::ApplyPendingCaptions() {
  RecordPaneCaptions captions(Data);
  ApplyCaptionRefresh(PendingCaptions_, Data.DebugDisplay, captions);
}

void TServerPushDisplayThread::AssignAJPEGImage() {
  if (Tracing()) Trace("TServerPushDisplayThread::AssignAJPEGImage " + std::to_string(Channel_));
  ApplyPendingCaptions();

  const auto show = [this](int pane) {
    if (platform::ImageView* view = Data.ImageDisplay[pane]) view->ShowJpeg(JpegImage);
  };
  if (MultiCameraPaneCount(Data.LayoutKind) == 0) {
    ++Data.DisplayedCount[Channel_];
    show(Channel_);
  } else {
    const PaneSet panes = PanesShowingCamera(
        Data.LayoutKind, std::span<const std::int16_t, kPaneCount>(Data.PaneCamera), Details_.Number);
    for (int pane = 0; pane < kPaneCount; ++pane)
      if (panes.test(std::size_t(pane))) show(pane);
  }
  Latency_.Add(HandOverLatency::Clock::now() - DisplayCompletedAt_);
}
