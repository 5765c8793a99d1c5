#include "platform/core/component.h"

#include <algorithm>

namespace platform {

Component::Component(Component* owner) : owner_(owner) {
  if (owner_) owner_->owned_.push_back(this);
}

Component::~Component() {
  DestroyOwnedComponents();
  if (owner_) {
    auto& siblings = owner_->owned_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void Component::DestroyOwnedComponents() {
  // Newest first; each child's destructor removes itself from owned_.
  while (!owned_.empty()) delete owned_.back();
}

}  // namespace platform
