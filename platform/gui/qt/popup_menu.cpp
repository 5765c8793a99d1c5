#include <QAction>
#include <QMenu>
#include <QPoint>

#include "platform/gui/popup_menu.h"
#include "platform/gui/qt/native_widget.h"

namespace platform {

void PopupMenu::Popup(int screenX, int screenY) {
  PrepareToOpen();
  int chosen = -1;
  {
    QMenu menu;
    for (int i = 0; i < Count(); ++i) {
      const MenuItem& item = *items_[i];
      if (item.IsSeparator()) {
        menu.addSeparator();
        continue;
      }
      QAction* action = menu.addAction(qt::ToQString(item.Caption()));
      action->setEnabled(item.Enabled());
      action->setCheckable(item.Checked());
      action->setChecked(item.Checked());
      action->setData(i);
    }
    if (QAction* picked = menu.exec(QPoint(screenX, screenY))) chosen = picked->data().toInt();
  }
  // The menu is gone before the handler runs: the handler may rebuild or delete things.
  if (chosen >= 0 && chosen < Count()) items_[chosen]->Click();
}

}  // namespace platform
