/*
 * Builds the viewer control, lays out and paints its panes, and takes everything apart again in a
 * fixed order. The constructor installs the wake hook and window procedure, creates the menu,
 * panes and timers, and lends bare pointers to the panes through the shared record Data.
 * ResizeControl decides which panes are visible and where, and Paint then fills them with the text
 * picture while TextEnable is on. Calls queued by other threads come in as a posted message and
 * run on the window's own thread. The destructor ends the connection before the panes go, because
 * the record that the connection works with points at them.
 */
#include "control/kesh_srv_push.h"

#include <algorithm>

#include "client/authorization_prompt.h"
#include "client/password.h"
#include "client/server_push_client.h"
#include "control/screen_layout.h"
#include "display/kesh_srv_push_avi.h"
#include "platform/core/debug_output.h"
#include "platform/core/random.h"
#include "platform/core/thread.h"
#include "platform/core/timer.h"
#include "platform/gui/canvas.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/image_view.h"
#include "platform/gui/panel.h"
#include "platform/gui/popup_menu.h"

namespace {

// TestDisplayThread posts this number and SubClassWndProc looks for it, so the two must agree.
constexpr unsigned kWakeMessage = 0;

const platform::Font kStripFont{"Arial", 8, false, platform::kBlack, platform::Charset::Ansi};

// The sizes are compared first because the byte count is taken from a alone and then used to read
// b. Two empty bitmaps of equal size count as the same without their pixels being read.
bool SamePixels(const platform::Bitmap& a, const platform::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  if (a.Empty()) return true;
  const std::size_t bytes = std::size_t(a.BytesPerLine()) * a.Height();
  return std::equal(a.Pixels(), a.Pixels() + bytes, b.Pixels());
}

}  // namespace

TKeshSrvPush::TKeshSrvPush(platform::Component* owner, platform::Widget* parent)
    : CustomControl(owner, parent), ReadTimeout(TServerPushClient::kDefaultReadTimeout) {
  platform::DebugOutput("TKeshSrvPush::TKeshSrvPush");
  // The property defaults and the zeroed record come from the member initialisers.
  PlaybackSession = static_cast<std::int16_t>(platform::RandomNumber());

  // Inside a host nothing runs the synchronise queue: the hook has this window run it. The
  // hook holds only the thread-safe handle, so a late call after destruction posts nothing.
  WakeHook = std::make_unique<platform::WakeMainThreadHook>(
      [window = PostHandle()] { TestDisplayThread(window); });
  SetWindowProc([this](platform::Message& message) { SubClassWndProc(message); });

  SaveDialog = new platform::SaveDialog(this);
  SaveDialog->Filter = "Jpeg files (*.jpg)|*.jpg";

  // The menu has to exist before the panes, since CreatePanes attaches it to each picture area.
  CreateContextMenu();
  CreatePanes();

  // The timers have no owner component, so the destructor alone decides when they go. With a tick
  // every 500 ms, a requested reconnection waits about half a second at most while messages are
  // being handled.
  ConnectionTimer = std::make_unique<platform::Timer>(nullptr);
  ConnectionTimer->SetInterval(500);
  ConnectionTimer->OnTimer = [this] { OnConnectionTimer(); };
  ConnectionTimer->SetEnabled(true);
  DebugTimer = std::make_unique<platform::Timer>(nullptr);
  DebugTimer->SetInterval(1000);
  DebugTimer->OnTimer = [this] { OnDebugTimer(); };
  DebugTimer->SetEnabled(true);

  // Set only after CreatePanes, because ResizeControl dereferences every pane without a check.
  OnResize = [this] { ResizeControl(); };

  Data.TraceEnabled = true;
  Data.Credentials.clear();
  Authorization = std::make_unique<AuthorizationPrompt>(Data.Credentials, GetCredentials);
  // The record gets a bare pointer; the control keeps ownership of the prompt.
  Data.Authorization = Authorization.get();
}

// Every pane starts hidden and stays so until ResizeControl places it. The widgets are held by the
// control's own arrays, with no owner component, so that DeletePanes can choose the order in which
// they are destroyed.
void TKeshSrvPush::CreatePanes() {
  for (int i = 0; i < kPaneCount; ++i) {
    for (auto* strip : {&ImageHeader[i], &ImageFooter[i]}) {
      *strip = std::make_unique<platform::Panel>(nullptr, this);
      (*strip)->SetHeight(kDetailsStripHeight);
      (*strip)->SetVisible(false);
      (*strip)->SetFont(kStripFont);
    }
    ImageHeader[i]->OnDoubleClick = [this](platform::Panel&) { DisplayDebug(); };
    ImageFooter[i]->OnDoubleClick = [this](platform::Panel&) { DebugDump(); };
    ImageDisplay[i] = std::make_unique<platform::ImageView>(nullptr, this);
    ImageDisplay[i]->SetStretch(true);
    ImageDisplay[i]->SetVisible(false);
    ImageDisplay[i]->SetPopupMenu(ContextMenu);
    ImageDisplay[i]->OnClick = [this](platform::ImageView& sender) { SelectQuadrant(sender); };
    ImageDisplay[i]->OnDoubleClick = ImageDisplay[i]->OnClick;
    Data.Panes.ImageHeader[i] = ImageHeader[i].get();
    Data.Panes.ImageFooter[i] = ImageFooter[i].get();
    Data.Panes.ImageDisplay[i] = ImageDisplay[i].get();
  }
}

void TKeshSrvPush::DeletePanes() {
  // The record's pointer is cleared before the widget is destroyed, so Data.Panes never refers to
  // a dead one. A pane that was never made is passed over without a trace line.
  const auto remove = [](auto& owned, auto*& shared, const char* line) {
    if (!owned) return;
    shared = nullptr;
    owned.reset();
    platform::DebugOutput(line);
  };
  for (int i = 0; i < kPaneCount; ++i) {
    remove(ImageHeader[i], Data.Panes.ImageHeader[i], "TKeshSrvPush::~TKeshSrvPush ImageHeader Deleted");
    remove(ImageFooter[i], Data.Panes.ImageFooter[i], "TKeshSrvPush::~TKeshSrvPush ImageFooter Deleted");
    remove(ImageDisplay[i], Data.Panes.ImageDisplay[i], "TKeshSrvPush::~TKeshSrvPush ImageDisplay Deleted");
  }
}

// Every line here is written whatever the trace flag says.
TKeshSrvPush::~TKeshSrvPush() {
  platform::DebugOutput("TKeshSrvPush::~TKeshSrvPush");
  // The hook goes first so that no further wake-ups are asked for while the rest is dismantled.
  WakeHook.reset();
  SetWindowProc({});
  TearDownConnection();
  DeletePanes();
  ConnectionTimer.reset();
  platform::DebugOutput("TKeshSrvPush::~TKeshSrvPush ConnectionTimer Deleted");
  DebugTimer.reset();
  platform::DebugOutput("TKeshSrvPush::~TKeshSrvPush DebugTimer Deleted");
  platform::DebugOutput("TKeshSrvPush::~TKeshSrvPush Finished");
  // The menu and the save dialog go with the owned components in the base destructor.
}

// The flag is read at each call, so switching tracing takes effect from the next line on.
void TKeshSrvPush::Trace(std::string_view line) const {
  if (Data.TraceEnabled) platform::DebugOutput(line);
}

void TKeshSrvPush::UpdateControl() {
  Trace("TKeshSrvPush::UpdateControl");
  ResizeControl();
  Invalidate();
}

// Hides all panes first and then shows those in the new layout, so a pane that the layout no
// longer uses cannot linger from the old one. Without details the strips shrink to height 0 and
// keep their captions; with details the captions are emptied.
void TKeshSrvPush::ResizeControl() {
  for (int i = 0; i < kPaneCount; ++i) {
    ImageDisplay[i]->SetVisible(false);
    for (platform::Panel* strip : {ImageHeader[i].get(), ImageFooter[i].get()}) {
      strip->SetVisible(false);
      strip->SetHeight(DisplayDetails ? kDetailsStripHeight : 0);
      if (DisplayDetails) strip->SetCaption("");
    }
  }

  const ScreenLayout layout = ComputeScreenLayout(
      Width(), Height(), PaneLayout::ForProperties(QuadMode, MultiScreenMode), DisplayDetails, MaintainAspect);
  for (int i = 0; i < kPaneCount; ++i) {
    const PaneGeometry& pane = layout[i];
    if (!pane.Visible) continue;
    const auto place = [](platform::Widget& widget, const platform::Rect& r) {
      widget.SetBounds(r.Left, r.Top, r.Width, r.Height);
      widget.SetVisible(true);
    };
    place(*ImageHeader[i], pane.Header);
    place(*ImageDisplay[i], pane.Picture);
    place(*ImageFooter[i], pane.Footer);
  }

  if (TextEnable) ClearLayoutPictures();
}

void TKeshSrvPush::Paint() {
  Trace("TKeshSrvPush::Paint");
  if (TextEnable) {
    // QuadMode wins over MultiScreenMode: with both on, four panes get the text, not all
    // kPaneCount. The panes in use are taken from index 0 upwards.
    int panes = 1;
    if (QuadMode)
      panes = 4;
    else if (MultiScreenMode != MultiScreenEnum::Disabled)
      panes = kPaneCount;
    for (int i = 0; i < panes; ++i) {
      platform::ImageView& view = *ImageDisplay[i];
      // Drawn at the view's present size, so after a resize SamePixels sees different dimensions
      // and the new picture is handed over.
      const platform::Bitmap picture = TextPicture(view.Width(), view.Height());
      // Handing a pane a new picture repaints it, and with it this control: only a changed
      // picture is handed over, so painting settles instead of repeating for ever.
      if (picture.Empty() || SamePixels(view.HeldPixels(), picture)) continue;
      view.ShowBitmap(picture);
    }
  }
  CustomControl::Paint();
}

platform::Bitmap TKeshSrvPush::TextPicture(int w, int h) const {
  platform::Bitmap picture(w, h);
  platform::Canvas canvas(picture);
  const platform::Rect area{0, 0, w, h};
  canvas.FillRect(area, platform::kButtonFace);
  canvas.SetBrushColour(platform::kButtonFace);
  // In a pane 200 wide, text 51 wide starts at 100 - 25 = 75, whereas halving the difference would
  // give 74. Text wider than the pane gets a negative start: 100 in a pane of 40 starts at 20 - 50
  // = -30, so it overhangs both sides equally.
  const platform::Size text = canvas.TextExtent(DisplayText);
  // Each half truncated on its own, as the panes have always been centred.
  canvas.TextRect(area, w / 2 - text.Width / 2, h / 2 - text.Height / 2, DisplayText);
  return picture;
}

void TKeshSrvPush::SubClassWndProc(platform::Message& message) {
  if (message.Number == kWakeMessage)
    platform::RunSynchronisedCalls();
  else
    DefaultWindowProc(message);
}

// Only posts; the queued calls run later, when the window's message loop delivers the message to
// SubClassWndProc.
void TKeshSrvPush::TestDisplayThread(const std::shared_ptr<WindowHandle>& window) {
  PostMessage(window, kWakeMessage, 0, 0);
}
