#include "platform/gui/win32/native_window.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/gui/widget.h"
#include "platform/gui/widget_native.h"

namespace platform {

namespace {
bool IsChildWindow(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0; }

// Direct child windows that belong to platform widgets.
std::vector<Widget*> PlatformChildren(HWND parent) {
  std::vector<Widget*> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (Widget* w = win32::PlatformWidgetOf(child)) children.push_back(w);
  return children;
}

// The font a widget without one of its own shows: its nearest ancestor's, else the default.
Font InheritedFont(HWND window) {
  for (HWND w = window; w; w = GetParent(w))
    if (Widget* widget = win32::PlatformWidgetOf(w); widget && widget->NativeWidget().font)
      return *widget->NativeWidget().font;
  return Font{};
}

// One tool-tip control shows the hints of every widget.
HWND HintWindow() {
  static const HWND hints = [] {
    win32::InitialiseCommonControls();
    return CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
  }();
  return hints;
}

TTTOOLINFOA HintTool(HWND window, const std::string* text) {
  TTTOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(window);
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = text ? const_cast<char*>(text->c_str()) : nullptr;
  return tool;
}
}  // namespace

Widget::Widget(Component* owner, Widget* parent, std::unique_ptr<Native> native)
    : Component(owner), native_(std::move(native)) {
  const HWND window = native_->window;
  win32::SetPlatformWidget(window, this);
  if (parent && parent->native_->window && IsChildWindow(window)) SetParent(window, parent->native_->window);
  if (!native_->font) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(win32::GdiFont(InheritedFont(window))), FALSE);
  // A window under the hidden parking window stays unseen whatever its own flag says.
  if (IsChildWindow(window)) ShowWindow(window, native_->visible ? SW_SHOWNA : SW_HIDE);
}

Widget::~Widget() {
  // Owned widgets go first, while the window tree they live in is still whole.
  DestroyOwnedComponents();
  // Children owned elsewhere must outlive this window: destroying it would destroy them.
  if (const HWND window = native_->window) {
    for (Widget* child : PlatformChildren(window)) SetParent(child->native_->window, win32::ParkingWindow());
    if (native_->showHint) {
      TTTOOLINFOA tool = HintTool(window, nullptr);
      SendMessageA(HintWindow(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
  }
}

void Widget::SetName(const std::string& name) { name_ = name; }

void Widget::SetBounds(int left, int top, int width, int height) {
  const HWND window = native_->window;
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (IsChildWindow(window)) {
    MoveWindow(window, left, top, width, height + native_->extraHeight, TRUE);
    return;
  }
  // A top-level window's bounds are those of its client area, as for every other widget.
  RECT frame{left, top, left + width, top + height};
  AdjustWindowRectEx(&frame, DWORD(GetWindowLongA(window, GWL_STYLE)), FALSE, DWORD(GetWindowLongA(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect Widget::ScreenBounds() const {
  const HWND window = native_->window;
  if (!window) return {};
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return {int(origin.x), int(origin.y), int(client.right), int(client.bottom)};
}

Rect Widget::Bounds() const {
  const HWND window = native_->window;
  RECT r{};
  if (IsChildWindow(window)) {
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
  }
  GetClientRect(window, &r);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return {int(origin.x), int(origin.y), int(r.right), int(r.bottom)};
}

void Widget::SetVisible(bool visible) {
  native_->visible = visible;
  if (IsChildWindow(native_->window)) {
    ShowWindow(native_->window, visible ? SW_SHOWNA : SW_HIDE);
  } else {
    ShowWindow(native_->window, visible ? SW_SHOW : SW_HIDE);
  }
}

void Widget::SetClickThrough(bool through) { native_->clickThrough = through; }

void Widget::Invalidate() { InvalidateRect(native_->window, nullptr, FALSE); }

void Widget::Repaint() {
  RedrawWindow(native_->window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Widget::SetShowHint(bool show) {
  const HWND window = native_->window;
  if (!IsChildWindow(window)) {
    native_->showHint = show;
    return;
  }
  TTTOOLINFOA tool = HintTool(window, &native_->hint);
  if (native_->showHint) SendMessageA(HintWindow(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  native_->showHint = show;
  if (show && !native_->hint.empty()) SendMessageA(HintWindow(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void Widget::SetTabOrder(int order) {
  native_->tabOrder = order;
  const HWND window = native_->window;
  if (!IsChildWindow(window)) return;
  // Dialog keys move through the siblings in z-order: put the ordered ones in sequence.
  const std::vector<Widget*> siblings = InTabOrder(PlatformChildren(GetParent(window)));
  for (std::size_t i = 1; i < siblings.size(); ++i)
    SetWindowPos(siblings[i]->native_->window, siblings[i - 1]->native_->window, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// As in a dialog, a window that is not active keeps the focus for its next activation; taking it
// now would activate the window.
void Widget::SetFocus() {
  const HWND root = GetAncestor(native_->window, GA_ROOT);
  if (root == native_->window || root == GetActiveWindow()) {
    ::SetFocus(native_->window);
    return;
  }
  if (Widget* top = win32::PlatformWidgetOf(root)) top->native_->focusOnActivation = native_->window;
}

bool Widget::Focused() const {
  const HWND focus = GetFocus();
  return focus && (focus == native_->window || (IsChildWindow(native_->window) && IsChild(native_->window, focus)));
}

Bitmap Widget::Grab() const { return win32::PrintWindowToBitmap(native_->window); }

}  // namespace platform
