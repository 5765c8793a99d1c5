#include "platform/gui/win32/native_window.h"

#include "platform/gui/popup_menu.h"

namespace platform {

void PopupMenu::Popup(int screenX, int screenY) {
  PrepareToOpen();
  int chosen = -1;
  if (HMENU menu = CreatePopupMenu()) {
    for (int i = 0; i < Count(); ++i) {
      const MenuItem& item = *items_[i];
      if (item.IsSeparator()) {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        continue;
      }
      const UINT flags = MF_STRING | (item.Enabled() ? MF_ENABLED : MF_GRAYED) | (item.Checked() ? MF_CHECKED : 0);
      AppendMenuA(menu, flags, UINT_PTR(i + 1), item.Caption().c_str());
    }
    // The menu closes properly only when its owner is the foreground window.
    HWND owner = GetActiveWindow();
    if (!owner) owner = win32::ParkingWindow();
    SetForegroundWindow(owner);
    chosen = int(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, screenX, screenY, 0, owner,
                                nullptr)) - 1;
    DestroyMenu(menu);
  }
  // The menu is gone before the handler runs: the handler may rebuild or delete things.
  if (chosen >= 0 && chosen < Count()) items_[chosen]->Click();
}

}  // namespace platform
