#include "tools/pushcam_view/viewer_chrome.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "control/kesh_srv_push.h"
#include "platform/core/stop_request.h"
#include "tools/pushcam_view/view_monitor.h"

namespace {
constexpr int kMenuButtonWidth = 64;
constexpr const char* kFullScreenItem = "Full Screen (F11)";
constexpr const char* kLogInAgainItem = "Log in again (Ctrl+L)";
}  // namespace

ViewerChrome::ViewerChrome(platform::Form& form, TKeshSrvPush& control, ViewMonitor& monitor,
                           std::function<void()> onStop)
    : form_(form), control_(control), monitor_(monitor), onStop_(std::move(onStop)), status_(nullptr, &form),
      menuButton_(nullptr, &form), windowMenu_(nullptr), checkTimer_(nullptr), overlay_(form, control),
      recording_(control, std::cout, std::cerr, [this] { ShowState(); }) {
  status_.SetAutoSize(false);
  status_.SetEndEllipsis(true);
  status_.SetShowHint(true);
  status_.SetName("status");
  menuButton_.SetCaption("Menu");
  menuButton_.SetName("menu");
  windowMenu_.AddItem(kFullScreenItem, [this] { SetFullScreen(!FullScreen()); });
  windowMenu_.AddItem(kLogInAgainItem, [this] { LogInAgain(); });
  windowMenu_.AddItem("-");
  windowMenu_.AddItem("Exit", [this] { form_.Close(); });
  windowMenu_.OnPopup = [this] {
    windowMenu_.FindItem(kFullScreenItem)->SetChecked(FullScreen());
    windowMenu_.FindItem(kLogInAgainItem)->SetEnabled(monitor_.CredentialsRefused());
  };
  menuButton_.OnClick = [this] {
    const platform::Rect below = menuButton_.ScreenBounds();
    windowMenu_.Popup(below.Left, below.Bottom());
  };

  menuButton_.SetTakesFocus(false);
  form_.OnKeyDown = [this](platform::Form::Key key) { KeyDown(key); };
  form_.KeepKeyboard();
  form_.OnResize = [this] { Layout(); };

  // "Restore" returns to the single pane; here it also gives the window back its frame.
  platform::PopupMenu& menu = control_.GetContextMenu();
  platform::MenuItem& restore = *menu.FindItem("Restore");
  controlRestore_ = restore.OnClick;
  restore.OnClick = [this] {
    controlRestore_();
    SetFullScreen(false);
  };
  controlPopup_ = menu.OnPopup;
  menu.OnPopup = [this, &menu] {
    controlPopup_();
    lastMenu_.Items.clear();
    for (int i = 0; i < menu.Count(); ++i)
      lastMenu_.Items.push_back({menu.Item(i).Caption(), menu.Item(i).Enabled(), menu.Item(i).Checked()});
    ++lastMenu_.Openings;
  };

  checkTimer_.SetInterval(kCheckMs);
  checkTimer_.OnTimer = [this] { Refresh(); };
  checkTimer_.SetEnabled(true);
  Layout();
  Refresh();
}

// The control may outlive the window's parts: its menu gets its own handlers back.
ViewerChrome::~ViewerChrome() {
  form_.OnKeyDown = nullptr;
  form_.OnResize = nullptr;
  platform::PopupMenu& menu = control_.GetContextMenu();
  menu.FindItem("Restore")->OnClick = controlRestore_;
  menu.OnPopup = controlPopup_;
}

// The control's own screen mode follows the window, so its layout items work while full.
void ViewerChrome::SetFullScreen(bool fullScreen) {
  if (fullScreen == FullScreen()) return;
  form_.SetFullScreen(fullScreen);
  control_.SetScreenMode(fullScreen ? ScreenModeEnum::FullScreen : ScreenModeEnum::Normal);
  Layout();
}

void ViewerChrome::LogInAgain() {
  if (!monitor_.CredentialsRefused()) return;
  if (OnLogInAgain) OnLogInAgain();
  monitor_.LogInAgain();
}

void ViewerChrome::Layout() {
  const int width = form_.Width();
  const int height = form_.Height();
  const bool framed = !FullScreen();
  status_.SetVisible(framed);
  menuButton_.SetVisible(framed);
  const int controlHeight = framed ? std::max(0, height - kStatusHeight - stripHeight_) : height;
  control_.SetBounds(0, 0, width, controlHeight);
  if (placeStrip_) placeStrip_(framed ? controlHeight : height);
  if (!framed) return;
  const int statusTop = controlHeight + stripHeight_;
  status_.SetBounds(4, statusTop, std::max(0, width - kMenuButtonWidth - 8), kStatusHeight);
  menuButton_.SetBounds(width - kMenuButtonWidth - 1, statusTop + 1, kMenuButtonWidth, kStatusHeight - 2);
}

// F11 and f switch full screen, Escape leaves it; q and Ctrl+Q end the run as a stop request
// does, Ctrl+L logs in again; the strip takes the rest.
void ViewerChrome::KeyDown(platform::Form::Key key) {
  using Key = platform::Form::Key;
  switch (key) {
    case Key::F11:
    case Key::F: SetFullScreen(!FullScreen()); break;
    case Key::Escape: SetFullScreen(false); break;
    case Key::Q:
      if (onStop_) std::exchange(onStop_, nullptr)();
      break;
    case Key::CtrlL: LogInAgain(); break;
    default:
      if (stripKeys_) stripKeys_(key);
  }
}

void ViewerChrome::SetBottomStrip(int height, std::function<void(int top)> place,
                                  std::function<void(platform::Form::Key)> keys) {
  stripHeight_ = height;
  placeStrip_ = std::move(place);
  stripKeys_ = std::move(keys);
  Layout();
}

void ViewerChrome::Refresh() {
  const ViewMonitor::Clock::time_point now = ViewMonitor::Clock::now();
  monitor_.Check(now);
  ShowState();
  overlay_.Update(monitor_, FullScreen(), now);
  if (platform::StopRequested() && onStop_) std::exchange(onStop_, nullptr)();
}

void ViewerChrome::ShowState() {
  const std::string recording = recording_.StatusText();
  const std::string line = recording.empty() ? monitor_.StatusLine() : recording + " | " + monitor_.StatusLine();
  if (line != status_.Caption()) {
    status_.SetCaption(line);
    status_.SetHint(line);
  }
  const std::string title = recording_.TitleText();
  form_.SetCaption(title.empty() ? monitor_.Title() : monitor_.Title() + " - " + title);
}
