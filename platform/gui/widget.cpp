/*
 * Builds the one-sided setters, the hint text and the tab ordering on top of calls that the
 * backend supplies, such as Bounds, SetBounds and SetShowHint.
 */
#include "platform/gui/widget.h"

#include <algorithm>

#include "platform/gui/widget_native.h"

// The toolkit-neutral members; each backend holds the calls into its toolkit.

namespace platform {

std::vector<Widget*> InTabOrder(const std::vector<Widget*>& siblings) {
  std::vector<Widget*> ordered;
  for (Widget* sibling : siblings)
    if (sibling->TabOrder() >= 0) ordered.push_back(sibling);
  // The sort must be stable to keep ties in place: orders 2, -1, 0, 2 become 0, 2, 2, with the -1
  // left out and the first 2 still ahead of the second.
  std::stable_sort(ordered.begin(), ordered.end(), [](Widget* a, Widget* b) { return a->TabOrder() < b->TabOrder(); });
  return ordered;
}

const std::string& Widget::Name() const { return name_; }

void Widget::SetLeft(int left) {
  const Rect b = Bounds();
  SetBounds(left, b.Top, b.Width, b.Height);
}

void Widget::SetTop(int top) {
  const Rect b = Bounds();
  SetBounds(b.Left, top, b.Width, b.Height);
}

void Widget::SetWidth(int width) {
  const Rect b = Bounds();
  SetBounds(b.Left, b.Top, width, b.Height);
}

void Widget::SetHeight(int height) {
  const Rect b = Bounds();
  SetBounds(b.Left, b.Top, b.Width, height);
}

bool Widget::Visible() const { return native_->visible; }

void Widget::SetHint(const std::string& hint) {
  native_->hint = hint;
  // Passing the current flag back changes no setting; it makes the backend take up the new text.
  SetShowHint(native_->showHint);
}

std::string Widget::Hint() const { return native_->hint; }

int Widget::TabOrder() const { return native_->tabOrder; }

}  // namespace platform
