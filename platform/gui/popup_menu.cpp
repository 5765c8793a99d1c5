#include "platform/gui/popup_menu.h"

namespace platform {

PopupMenu::PopupMenu(Component* owner) : Component(owner) {}

PopupMenu::~PopupMenu() = default;

MenuItem& PopupMenu::AddItem(const std::string& caption, std::function<void()> onClick) {
  items_.push_back(std::make_unique<MenuItem>(caption));
  items_.back()->OnClick = std::move(onClick);
  return *items_.back();
}

MenuItem* PopupMenu::FindItem(const std::string& caption) {
  for (auto& item : items_)
    if (item->Caption() == caption) return item.get();
  return nullptr;
}

void PopupMenu::PrepareToOpen() {
  if (OnPopup) OnPopup();
}

}  // namespace platform
