// The context menu of the picture areas and the selection of a pane by a click. The layout
// items work only while the host shows the control full screen; the save items only while a
// played-back picture stands still.
#include "control/kesh_srv_push.h"
#include "platform/gui/image_view.h"
#include "platform/gui/panel.h"
#include "platform/gui/popup_menu.h"

namespace {

// OnDebugTimer compares the countdown with 0 before lowering it, so a start of 10 clears the red
// marking on the 11th tick, not the 10th.
constexpr std::int32_t kHighlightTicks = 10;

bool PictureStandsStill(std::uint8_t playControl) {
  const auto control = static_cast<PlayControlEnum>(playControl);
  return control == PlayControlEnum::STOP || control == PlayControlEnum::FADV || control == PlayControlEnum::FREV;
}

}  // namespace

// The captions double as keys: SetItemEnabled and the check marks find their item by this exact
// text, so a caption changed here must change in every lookup too. Both check marks are set by
// hand here and afterwards follow DisplayDetails and MaintainAspect only where a method updates
// them.
void TKeshSrvPush::CreateContextMenu() {
  ContextMenu = new platform::PopupMenu(this);
  ContextMenu->AddItem("Display Details", [this] { ChangeDisplayDetails(); }).SetChecked(true);
  ContextMenu->AddItem("Maintain Aspect", [this] { SetAspect(); }).SetChecked(true);
  ContextMenu->AddItem("-");
  ContextMenu->AddItem("Restore", [this] { SetRestore(); }).SetEnabled(false);
  ContextMenu->AddItem("Full", [this] { SetFullScreen(); }).SetEnabled(false);
  ContextMenu->AddItem("Quad", [this] { SetQuadScreen(); }).SetEnabled(false);
  ContextMenu->AddItem("Multi", [this] { SetMultiScreen(); }).SetEnabled(false);
  ContextMenu->AddItem("-");
  ContextMenu->AddItem("Save Image", [this] { SaveDisplayedImage(); });
  ContextMenu->AddItem("Save AVI", [this] { SaveAVI(); });
  ContextMenu->AddItem("Stop AVI", [this] { StopAVI(); });
  ContextMenu->OnPopup = [this] { OnPopupMenu(); };
}

// A caption that matches no item changes nothing and is not reported.
void TKeshSrvPush::SetItemEnabled(const char* caption, bool enabled) {
  if (platform::MenuItem* item = ContextMenu->FindItem(caption)) item->SetEnabled(enabled);
}

void TKeshSrvPush::ShowDetailsChecked(bool checked) {
  if (platform::MenuItem* item = ContextMenu->FindItem("Display Details")) item->SetChecked(checked);
}

void TKeshSrvPush::OnPopupMenu() {
  Trace("TKeshSrvPush::OnPopupMenu");
  // Reads the connection record, not the control's own PlayControl: a command that was stored but
  // has not been copied into the record does not count yet.
  const bool still = Data.Settings.PlaybackActive && PictureStandsStill(Data.Settings.PlayControl);
  SetItemEnabled("Save Image", still);
  // While the picture stands still, RecordingAVI decides between the two AVI items, so exactly one
  // of them is enabled.
  SetItemEnabled("Save AVI", still && !RecordingAVI);
  SetItemEnabled("Stop AVI", still && RecordingAVI);
}

void TKeshSrvPush::ChangeDisplayDetails() {
  Trace("TKeshSrvPush::ChangeDisplayDetails");
  DisplayDetails = !DisplayDetails;
  ShowDetailsChecked(DisplayDetails);
  UpdateControl();
}

void TKeshSrvPush::SetAspect() {
  MaintainAspect = !MaintainAspect;
  if (platform::MenuItem* item = ContextMenu->FindItem("Maintain Aspect")) item->SetChecked(MaintainAspect);
  UpdateControl();
}

// The layout items are disabled here directly because CurrentScreenMode is assigned without going
// through SetScreenMode, which would otherwise do it.
void TKeshSrvPush::SetRestore() {
  CurrentScreenMode = ScreenModeEnum::Normal;
  for (const char* caption : {"Full", "Quad", "Multi", "Restore"}) SetItemEnabled(caption, false);
  SetQuadMode(false);
}

// SetQuadMode(false) also sets MultiScreenMode to Disabled, so this leads to the single pane from
// a multi layout as well as from quad.
void TKeshSrvPush::SetFullScreen() { SetQuadMode(false); }

void TKeshSrvPush::SetQuadScreen() { SetQuadMode(true); }

// SetMultiMode bounds the step by MaxCam, so the steps cycle through what the unit can show.
void TKeshSrvPush::SetMultiScreen() {
  // With MaxCam 8, the step after Six lies above Six and comes back as FiveOne; with fewer than 6
  // cameras every step ends as Disabled.
  SetMultiMode(static_cast<MultiScreenEnum>(static_cast<std::uint8_t>(MultiScreenMode) + 1));
}

// The red colour itself records which strip is marked. Strips of another colour keep their
// caption, and SelectedQuadrant is not touched, so the selection outlives the marking.
void TKeshSrvPush::ClearHighlight() {
  for (auto& header : ImageHeader) {
    if (header->Colour() != platform::kRed) continue;
    header->SetColour(platform::kButtonFace);
    header->SetCaption("");
  }
}

// Exactly one header strip, the clicked pane's, is red afterwards.
void TKeshSrvPush::SelectQuadrant(const platform::ImageView& sender) {
  ClearHighlight();
  for (int i = 0; i < kPaneCount; ++i) {
    // Panes are told apart by address, so the sender has to be one of the views held in
    // ImageDisplay.
    if (&sender != ImageDisplay[i].get()) continue;
    SelectedQuadrant = static_cast<std::uint16_t>(i);
    ImageHeader[i]->SetColour(platform::kRed);
    ImageHeader[i]->SetCaption("");
    HighlightActive = true;
    // A further click starts the full count again, whatever was left of the previous one.
    HighlightCountdown = kHighlightTicks;
  }
}
