#pragma once
// The window around the control in pushcam-view: the status line (cut with an ellipsis when
// long, whole as its hint) and the window-menu button under the control, full screen by F11, f
// or the window menu (left by the same, Escape or the control's "Restore"), logging in again by
// the window menu or Ctrl+L after the unit refused the credentials, the end of the run by q or
// Ctrl+Q, the window title, the notices over the control, and the regular check of the view and
// of a stop request from outside. Title and status line also tell of the control's recordings.
// The window keeps the keyboard: no button takes it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/timer.h"
#include "platform/gui/form.h"
#include "platform/gui/popup_menu.h"
#include "tools/pushcam_view/recording_status.h"
#include "tools/pushcam_view/view_overlay.h"

class TKeshSrvPush;
class ViewMonitor;

// The context menu's items as at its last opening.
struct MenuSnapshot {
  struct Item {
    std::string Caption;
    bool Enabled = false;
    bool Checked = false;
  };
  int Openings = 0;
  std::vector<Item> Items;
};

class ViewerChrome {
 public:
  static constexpr int kStatusHeight = 22;
  static constexpr int kCheckMs = 250;

  // onStop runs once when SIGINT or SIGTERM asked the program to end (once the program
  // catches them, platform::CatchStopRequests), or q or Ctrl+Q was pressed.
  ViewerChrome(platform::Form& form, TKeshSrvPush& control, ViewMonitor& monitor, std::function<void()> onStop);
  ~ViewerChrome();

  // A strip of the given height between the control and the status line; place puts it at a
  // top edge (below the window while full screen). keys gets the keys the window does not use.
  void SetBottomStrip(int height, std::function<void(int top)> place, std::function<void(platform::Form::Key)> keys);

  void SetFullScreen(bool fullScreen);
  // While the unit refuses the credentials held: forgets them and connects again, so the
  // control's credentials dialog comes back. OnLogInAgain runs first.
  void LogInAgain();
  std::function<void()> OnLogInAgain;
  bool FullScreen() const { return form_.FullScreen(); }
  platform::Rect WindowBounds() const { return form_.ScreenBounds(); }
  const MenuSnapshot& LastContextMenu() const { return lastMenu_; }
  platform::PopupMenu& WindowMenu() { return windowMenu_; }
  std::string StatusLine() const { return status_.Caption(); }
  std::string Title() const { return form_.Caption(); }
  const ViewOverlay& Overlay() const { return overlay_; }
  // Checks the view now and shows the result (the timer does it every kCheckMs).
  void Refresh();

 private:
  void Layout();
  void KeyDown(platform::Form::Key key);
  void ShowState();  // the status line and the title, as of the last check

  platform::Form& form_;
  TKeshSrvPush& control_;
  ViewMonitor& monitor_;
  std::function<void()> onStop_;
  platform::Label status_;
  platform::Button menuButton_;
  platform::PopupMenu windowMenu_;
  platform::Timer checkTimer_;
  ViewOverlay overlay_;
  MenuSnapshot lastMenu_;
  std::function<void()> controlRestore_;  // the control's own handlers, run first
  std::function<void()> controlPopup_;
  int stripHeight_ = 0;
  std::function<void(int top)> placeStrip_;
  std::function<void(platform::Form::Key)> stripKeys_;
  RecordingStatus recording_;  // last: it may still end a recording while it goes
};
