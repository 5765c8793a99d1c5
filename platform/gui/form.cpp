#include "platform/gui/form.h"

// The toolkit-neutral members; the backends hold the window.

namespace platform {

void Form::KeyDown(Key key) {
  if (OnKeyDown) OnKeyDown(key);
}

void Form::Activate() {
  if (OnActivate) OnActivate();
}

}  // namespace platform
