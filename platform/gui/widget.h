#pragma once
// Base of every on-screen element: bounds, visibility, repainting, focus, hints, a name for
// scripts. A widget is a Component (deleted by its owner) and is drawn inside its parent.
// Deleting a widget never deletes another platform object's native window: children that are
// owned elsewhere are detached first.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/geometry.h"
#include "platform/media/bitmap.h"

namespace platform {

class Widget : public Component {
 public:
  ~Widget() override;

  void SetName(const std::string& name);
  const std::string& Name() const;

  void SetBounds(int left, int top, int width, int height);
  Rect Bounds() const;
  int Left() const { return Bounds().Left; }
  int Top() const { return Bounds().Top; }
  int Width() const { return Bounds().Width; }
  int Height() const { return Bounds().Height; }
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);

  // The widget's own visibility flag (true even while its parent is hidden).
  void SetVisible(bool visible);
  bool Visible() const;

  // Mouse events pass through the widget to whatever lies beneath it (a notice over a picture).
  void SetClickThrough(bool through);

  void Invalidate();  // repaint later
  void Repaint();     // repaint now

  void SetHint(const std::string& hint);
  std::string Hint() const;
  void SetShowHint(bool show);
  void SetTabOrder(int order);
  int TabOrder() const;
  void SetFocus();
  bool Focused() const;

  // The widget's bounds in screen coordinates (where a menu opens below it).
  Rect ScreenBounds() const;

  // The widget as it is drawn now, children included (screenshots, tests): one on screen as its
  // window shows it once the window's pending paints are done, any other as it would paint.
  Bitmap Grab() const;

  struct Native;  // the toolkit object behind the widget; defined inside the platform layer
  Native& NativeWidget() const { return *native_; }

 protected:
  Widget(Component* owner, Widget* parent, std::unique_ptr<Native> native);

 private:
  std::unique_ptr<Native> native_;
  std::string name_;
};

}  // namespace platform
