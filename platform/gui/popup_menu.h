#pragma once
// A pop-up menu of items with captions, enabled and check states, separators and click
// handlers. OnPopup runs each time the menu is about to open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class MenuItem {
 public:
  explicit MenuItem(std::string caption) : caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_; }
  bool IsSeparator() const { return caption_ == "-"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  std::function<void()> OnClick;
  // Runs the handler if the item is enabled (what a user's choice does).
  void Click() {
    if (enabled_ && OnClick) OnClick();
  }

 private:
  std::string caption_;
  bool enabled_ = true;
  bool checked_ = false;
};

class PopupMenu : public Component {
 public:
  explicit PopupMenu(Component* owner);
  ~PopupMenu() override;

  // Caption "-" makes a separator.
  MenuItem& AddItem(const std::string& caption, std::function<void()> onClick = {});
  int Count() const { return static_cast<int>(items_.size()); }
  MenuItem& Item(int index) { return *items_.at(index); }
  MenuItem* FindItem(const std::string& caption);

  std::function<void()> OnPopup;
  // Runs OnPopup, then shows the menu at the given screen position (modal until closed).
  void Popup(int screenX, int screenY);
  // Runs OnPopup only, as the opening would (tests read the item states afterwards).
  void PrepareToOpen();

 private:
  std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace platform
