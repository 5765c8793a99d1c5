#include "display/display_thread.h"

#include <algorithm>
#include <new>
#include <span>

#include "display/connection_lost_notice.h"
#include "display/kesh_srv_push_avi.h"
#include "display/pane_fit.h"
#include "display/pane_frame.h"
#include "platform/core/debug_output.h"
#include "platform/core/locale_formats.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/image_view.h"
#include "platform/gui/panel.h"

namespace {

constexpr int kWaitMilliseconds = 500;
// The largest pictures the units send (their "hi" quality).
constexpr int kLargestUnitPictureWidth = 704;
constexpr int kLargestUnitPictureHeight = 576;

// The strips of the control's panes, as the caption refresh sees them.
class RecordPaneCaptions final : public PaneCaptions {
 public:
  explicit RecordPaneCaptions(const PaneViews& panes) : panes_(panes) {}
  bool HasStrip(Strip strip, int pane) const override { return Panel(strip, pane) != nullptr; }
  const std::string& Caption(Strip strip, int pane) const override { return Panel(strip, pane)->Caption(); }
  void SetCaption(Strip strip, int pane, const std::string& caption) override {
    platform::Panel* panel = Panel(strip, pane);
    panel->SetCaption(caption);
    panel->Repaint();
  }

 private:
  platform::Panel* Panel(Strip strip, int pane) const {
    return strip == Strip::Header ? panes_.ImageHeader[pane] : panes_.ImageFooter[pane];
  }
  const PaneViews& panes_;
};

}  // namespace

TServerPushDisplayThread::TServerPushDisplayThread(const DisplayShare& data, bool createSuspended)
    : Thread(createSuspended), Data(data), Channel(data.Channel) {
  // Whatever fails from here on (memory for a trace line, the streams, the message box, a lock
  // or event the system refused, the thread itself) leaves a thread without streams: it never
  // starts and shows nothing for its channel.
  try {
    Trace("TServerPushDisplayThread::TServerPushDisplayThread( " + std::to_string(createSuspended) + " )" +
          std::to_string(Channel));
    try {
      HandOff = std::make_unique<PictureHandOff>();
    } catch (const std::bad_alloc&) {
      platform::ShowMessage("Could not allocate space for Memory Stream Buffer");
      return;
    }
    // Decoding memory for the largest picture the units send, or for one as large as the pane.
    const platform::ImageView* pane = Data.Panes.ImageDisplay[Channel];
    JpegImage.SetDecodeMemoryLimit(
        platform::JpegDecodeMemoryFor(std::max(pane ? pane->Width() : 0, kLargestUnitPictureWidth),
                                      std::max(pane ? pane->Height() : 0, kLargestUnitPictureHeight)));
    Trace("TServerPushDisplayThread::TServerPushDisplayThread Finished " + std::to_string(createSuspended) + " " +
          std::to_string(Channel));
    AfterConstruction();
  } catch (const std::exception& failure) {
    HandOff.reset();
    try {
      Trace("TServerPushDisplayThread::TServerPushDisplayThread Exception");
      platform::DebugOutput(std::string("TServerPushDisplayThread: ") + failure.what());
    } catch (const std::exception&) {
      // Not even the trace line could be written; the thread stays without streams all the same.
    }
  }
}

TServerPushDisplayThread::~TServerPushDisplayThread() {
  Terminate();
  WaitFor();
  const std::string line = "TServerPushDisplayThread::~TServerPushDisplayThread " + std::to_string(Channel);
  Trace(line);
  HandOff.reset();
  Trace(line + " Finished");
}

bool TServerPushDisplayThread::Tracing() const { return Data.TraceEnabled; }

void TServerPushDisplayThread::Trace(std::string_view line) const {
  if (Tracing()) platform::DebugOutput(line);
}

void TServerPushDisplayThread::Execute() {
  const std::string channel = std::to_string(Channel);
  Trace("TServerPushDisplayThread::Execute " + channel);
  while (!Terminated()) {
    if (Tracing())
      Trace("TServerPushDisplayThread::Waiting : " + channel + "( Terminated : " + std::to_string(Terminated()) +
            " )");
    if (HandOff->WaitForPicture(kWaitMilliseconds) == PictureHandOff::WaitResult::TimedOut) continue;
    Trace("TServerPushDisplayThread::GotWaitEvent");
    if (!HandOff->PictureWaiting()) continue;
    Trace("TServerPushDisplayThread::UpdateImage");
    SwapDisplayBuffer();
    ReadImageDetails();
    ProcessImageUsingJPEGConversion();
  }
  Trace("TServerPushDisplayThread::Execute " + channel + "Finished");
}

void TServerPushDisplayThread::SwapDisplayBuffer() {
  if (Tracing()) Trace("TServerPushDisplayThread::SwapDisplayBuffer " + std::to_string(Channel));
  HandOff->Take(DisplayCompletedAt);
}

bool TServerPushDisplayThread::ReadImageDetails() {
  const platform::MemoryStream& stream = HandOff->Displayed();
  const std::size_t window = std::min(stream.Size(), kDetailsSearchWindow);
  const DetailsHeaderKind found =
      ::ReadImageDetails(std::span(stream.Data(), window), Data.Settings.CGIType, Details, platform::UserLocale(),
                         Channel, Tracing());
  PendingCaptions = DecideCaptionRefresh(found, Details, Channel, Data.Settings.LayoutKind, Data.Settings.PaneCamera);
  return found != DetailsHeaderKind::None;
}

void TServerPushDisplayThread::ProcessImageUsingJPEGConversion() {
  Trace("TServerPushDisplayThread::ProcessImageUsingJPEGConversion");
  platform::MemoryStream& stream = HandOff->Displayed();
  stream.SetPosition(0);
  // A picture that does not decode leaves the pane with the picture it had and is counted; the
  // captions its details header asked for still change.
  // A decode in progress ends with the thread, so ending it never waits for a picture.
  if (!DecodeForPanes(JpegImage, stream, Data.Panes, PanesShowingPicture(), [this] { return Terminated(); })) {
    Trace("TServerPushDisplayThread::ProcessImageUsingJPEGConversion " + JpegImage.LastError());
    HandOver([this] {
      ++Data.Counters.UndecodableCount[Channel];
      LastUndecodableSize = JpegImage.LastDeclaredSize();
      ApplyPendingCaptions();
    });
    return;
  }
  HandOver([this] { AssignAJPEGImage(); });
}

void TServerPushDisplayThread::HandOver(const std::function<void()>& method) {
  SynchroniseThenAwait(method, HandOff->PictureEvent(), kWaitMilliseconds);
}

PaneSet TServerPushDisplayThread::PanesShowingPicture() const {
  const PaneLayout layout = Data.Settings.LayoutKind;
  if (layout.RoutesByCamera()) return layout.PanesShowingCamera(Data.Settings.PaneCamera, Details.Number);
  return PaneSet().set(std::size_t(Channel));
}

void TServerPushDisplayThread::ApplyPendingCaptions() {
  RecordPaneCaptions captions(Data.Panes);
  ApplyCaptionRefresh(PendingCaptions, Data.DebugDisplay, captions);
}

void TServerPushDisplayThread::AssignAJPEGImage() {
  if (Tracing()) Trace("TServerPushDisplayThread::AssignAJPEGImage " + std::to_string(Channel));
  ApplyPendingCaptions();

  const auto show = [this](int pane) {
    if (platform::ImageView* view = Data.Panes.ImageDisplay[pane]) view->ShowJpeg(JpegImage);
  };
  const PaneSet panes = PanesShowingPicture();
  ChannelCounters& counters = Data.Counters;
  if (!Data.Settings.LayoutKind.RoutesByCamera()) {
    ++counters.DisplayedCount[Channel];
  } else if (panes.any()) {
    ++counters.RoutedCount[Channel];
  } else {
    ++counters.UnshownCount[Channel];
  }
  for (int pane = 0; pane < kPaneCount; ++pane)
    if (panes.test(std::size_t(pane))) show(pane);
  const bool shownInOwnPane = panes.test(std::size_t(Channel));
  // A picture cut just before the unit closed the stream: the notice stays on top.
  if (Data.ConnectionLost[Channel] && shownInOwnPane)
    if (platform::ImageView* view = Data.Panes.ImageDisplay[Channel]) ShowConnectionLost(*view);
  Latency.Add(HandOverLatency::Clock::now() - DisplayCompletedAt);
  SaveAVI();
}

void TServerPushDisplayThread::SaveAVI() {
  if (Tracing()) Trace("TServerPushDisplayThread::SaveAVI " + std::to_string(Channel));
  if (!Data.AVIRecording || Channel != 0 || !Data.AVIWriter) return;
  // In the multi-camera layouts channel 0 carries every camera: the frame shows pane 0 as it is.
  const platform::Bitmap frame = CaptionedFrameOfPane(Data.Panes, 0);
  if (!frame.Empty()) Data.AVIWriter->AddFrame(frame);
}
