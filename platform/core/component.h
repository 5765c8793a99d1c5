#pragma once
// Ownership by an owner component: an object created with an owner is deleted by that owner's
// destructor unless it was deleted before. Sockets, widgets and timers all take an owner.
#include <vector>

namespace platform {

class Component {
 public:
  explicit Component(Component* owner = nullptr);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Component* Owner() const { return owner_; }
  // Number of owned components still alive (diagnostics, tests).
  int OwnedCount() const { return static_cast<int>(owned_.size()); }

 protected:
  // Deletes every owned component now; derived destructors call it where the order matters.
  void DestroyOwnedComponents();

 private:
  Component* owner_;
  std::vector<Component*> owned_;
};

}  // namespace platform
