#include "platform/gui/win32/native_window.h"

#include "platform/gui/panel.h"

namespace platform {

struct Panel::State final : win32::WindowEvents {
  explicit State(Panel& owner) : panel(owner) {}

  void PaintTo(HDC dc) override {
    ++paintCount;
    RECT client;
    GetClientRect(panel.NativeWidget().window, &client);
    FillRect(dc, &client, win32::SolidBrush(colour));
    if (caption.empty()) return;
    const HGDIOBJ previous = SelectObject(dc, win32::GdiFont(font));
    SetTextColor(dc, win32::ToColorRef(font.Colour));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, caption.c_str(), int(caption.size()), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
  }

  bool HandleMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
    if (message != WM_LBUTTONDBLCLK) return false;
    panel.DoubleClick();
    result = 0;
    return true;
  }

  Panel& panel;
  std::string caption;
  Color colour = kButtonFace;
  Font font;
  int paintCount = 0;
};

Panel::Panel(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(win32::CreateOwnWindow(WS_CHILD, nullptr), true)),
      state_(std::make_unique<State>(*this)) {
  NativeWidget().background = state_->colour;
  win32::SetWindowEvents(NativeWidget().window, state_.get());
}

Panel::~Panel() { win32::SetWindowEvents(NativeWidget().window, nullptr); }

void Panel::SetCaption(const std::string& caption) {
  if (caption == state_->caption) return;
  state_->caption = caption;
  Invalidate();
}

const std::string& Panel::Caption() const { return state_->caption; }

void Panel::SetColour(Color colour) {
  if (colour == state_->colour) return;
  state_->colour = colour;
  NativeWidget().background = colour;
  Invalidate();
}

Color Panel::Colour() const { return state_->colour; }

void Panel::SetFont(const Font& font) {
  state_->font = font;
  Invalidate();
}

const Font& Panel::GetFont() const { return state_->font; }

int Panel::PaintCount() const { return state_->paintCount; }

void Panel::DoubleClick() {
  if (OnDoubleClick) OnDoubleClick(*this);
}

}  // namespace platform
