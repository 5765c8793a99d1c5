/*
 * Implements top-level windows: their activation, keyboard, closing, full screen and modal loop.
 * Form::State receives the window's messages through SetWindowEvents and turns them into calls on
 * its Form, while the Form's methods act on the window and on the flags kept in State. Close(),
 * the close box and the destructor all end in State::Closed, which hides the window and clears
 * modalOpen, the flag RunModalLoop tests before it waits for another message. Forms() lists the
 * living forms so that Closed can tell whether a visible one remains.
 */
#include "platform/core/win32/message_loop.h"
#include "platform/gui/win32/native_window.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/form.h"

namespace platform {

namespace {
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW;

// Every form alive, for the rule that closing the last visible one ends the application.
std::vector<Form*>& Forms() {
  static std::vector<Form*> forms;
  return forms;
}

// Adds the frame to a client size. AdjustWindowRectEx moves left and top below zero, so the outer
// size is the difference of the edges, not right and bottom alone.
void Resize(HWND window, int clientWidth, int clientHeight) {
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, DWORD(GetWindowLongA(window, GWL_STYLE)), FALSE, DWORD(GetWindowLongA(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM windows) {
  // Windows already disabled stay off the list, so the end of the modal form does not enable what
  // something else had disabled.
  if (IsWindowVisible(window) && IsWindowEnabled(window)) reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

// The windows of this thread a modal form disables while it is open.
std::vector<HWND> DisableOtherWindows(HWND modal) {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&windows));
  windows.erase(std::remove(windows.begin(), windows.end(), modal), windows.end());
  for (HWND window : windows) EnableWindow(window, FALSE);
  return windows;
}
}  // namespace

struct Form::State final : win32::WindowEvents {
  explicit State(Form& owner) : form(owner) {}

  void PaintTo(HDC dc) override {
    RECT client;
    GetClientRect(form.NativeWidget().window, &client);
    const auto& background = form.NativeWidget().background;
    FillRect(dc, &client, background ? win32::SolidBrush(*background) : GetSysColorBrush(COLOR_BTNFACE));
  }

  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    const HWND window = form.NativeWidget().window;
    switch (message) {
      case WM_ACTIVATE: {
        if (LOWORD(wParam) == WA_INACTIVE) {
          // Given back on the next activation, as a dialog does.
          const HWND focus = GetFocus();
          // IsChild is false for the form itself, so a focus on the form or in another window is
          // stored as null.
          form.NativeWidget().focusOnActivation = focus && IsChild(window, focus) ? focus : nullptr;
          return false;
        }
        form.Activate();
        const HWND focus = form.NativeWidget().focusOnActivation;
        // The remembered child may have been destroyed or moved to another parent in the meantime,
        // so its handle is tested before use. With no child to restore, the message is reported as
        // not handled.
        if (!focus || !IsWindow(focus) || !IsChild(window, focus)) return false;
        ::SetFocus(focus);
        // Counts as handled: the default handling of WM_ACTIVATE would set the focus to the form
        // itself and undo the line above.
        result = 0;
        return true;
      }
      case WM_SIZE:
        if (form.OnResize) form.OnResize();
        return false;
      case WM_KEYDOWN:
        if (const std::optional<Key> key = FormKey(wParam)) {
          form.KeyDown(*key);
          result = 0;
          return true;
        }
        return false;
      case WM_PARENTNOTIFY:  // a click on a child that takes no focus gives the keyboard back
        // For a mouse press the low word of wParam is the button's message and lParam holds the
        // point in the form's client coordinates, as ChildWindowFromPointEx needs it.
        if (keepsKeyboard && (LOWORD(wParam) == WM_LBUTTONDOWN || LOWORD(wParam) == WM_RBUTTONDOWN)) {
          POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
          const HWND clicked = ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE);
          if (!TakesFocusByClick(clicked)) ::SetFocus(window);
        }
        return false;
      case WM_CLOSE:  // the close box hides the form; the form object decides about the window
        Closed(true);
        result = 0;
        return true;
      default: return false;
    }
  }

  // Closing by Close() or by the close box ends a running modal loop; closing the last visible
  // form that is not modal ends the application's loop.
  void Closed(bool mayEndApplication) {
    // Read before modalOpen is cleared below: a modal form that closes ends its own loop and must
    // not quit the application as well.
    const bool wasModal = modalOpen;
    form.NativeWidget().visible = false;
    ShowWindow(form.NativeWidget().window, SW_HIDE);
    modalOpen = false;
    if (!mayEndApplication || wasModal || !Application::Instance()) return;
    if (std::none_of(Forms().begin(), Forms().end(), [](Form* f) { return f->Visible(); }))
      Application::Instance()->Quit(0);
  }

  static std::optional<Key> FormKey(WPARAM virtualKey) {
    const bool control = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    // Control is not tested here, so Q and Ctrl+Q both give Key::Q; the keys of the switch need
    // all three modifiers up.
    if (virtualKey == 'Q' && !alt && !shift) return Key::Q;
    if (virtualKey == 'L' && control && !alt && !shift) return Key::CtrlL;
    if (control || alt || shift) return std::nullopt;
    switch (virtualKey) {
      case VK_F11: return Key::F11;
      case VK_ESCAPE: return Key::Escape;
      case VK_SPACE: return Key::Space;
      case VK_LEFT: return Key::Left;
      case VK_RIGHT: return Key::Right;
      case 'F': return Key::F;
      default: return std::nullopt;
    }
  }

  // Fields take the keyboard when clicked; buttons only where they take the focus.
  static bool TakesFocusByClick(HWND child) {
    // A longer class name is cut to 15 characters, which still cannot equal one of the three names
    // compared.
    char className[16] = {};
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "EDIT") == 0 || lstrcmpiA(className, "COMBOBOX") == 0) return true;
    return lstrcmpiA(className, "BUTTON") == 0 && (GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) != 0;
  }

  Form& form;
  bool modalOpen = false;
  bool fullScreen = false;
  bool keepsKeyboard = false;
  LONG normalStyle = 0;
  RECT normalBounds{};
};

Form::Form(Component* owner)
    : Widget(owner, nullptr, std::make_unique<Native>(win32::CreateOwnWindow(kFormStyle, nullptr), false)),
      state_(std::make_unique<State>(*this)) {
  win32::SetWindowEvents(NativeWidget().window, state_.get());
  Forms().push_back(this);
}

Form::~Form() {
  Forms().erase(std::remove(Forms().begin(), Forms().end(), this), Forms().end());
  win32::SetWindowEvents(NativeWidget().window, nullptr);
  // The form is off the list and its events are detached by now; false keeps the destruction of a
  // form from ending the application.
  state_->Closed(false);
}

// Full screen: a window without frame covering its monitor; the frame and place come back after.
void Form::SetFullScreen(bool fullScreen) {
  const HWND window = NativeWidget().window;
  // A second request for full screen must not get past here, or the saved style and bounds would
  // be overwritten by the full-screen ones.
  if (!window || fullScreen == state_->fullScreen) return;
  state_->fullScreen = fullScreen;
  if (fullScreen) {
    state_->normalStyle = GetWindowLongA(window, GWL_STYLE);
    GetWindowRect(window, &state_->normalBounds);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    SetWindowLongA(window, GWL_STYLE, (state_->normalStyle & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
    const RECT& screen = monitor.rcMonitor;
    // rcMonitor is the whole monitor, taskbar included, and SWP_FRAMECHANGED makes Windows apply
    // the new style to the frame.
    SetWindowPos(window, HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                 SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  } else {
    SetWindowLongA(window, GWL_STYLE, state_->normalStyle);
    const RECT& normal = state_->normalBounds;
    SetWindowPos(window, nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
                 SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOOWNERZORDER);
  }
}

bool Form::FullScreen() const { return state_->fullScreen; }

void Form::SetCaption(const std::string& caption) { SetWindowTextA(NativeWidget().window, caption.c_str()); }

std::string Form::Caption() const { return win32::WindowText(NativeWidget().window); }

void Form::SetClientSize(int width, int height) { Resize(NativeWidget().window, width, height); }

void Form::SetPosition(int screenLeft, int screenTop) {
  SetWindowPos(NativeWidget().window, nullptr, screenLeft, screenTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetColour(Color colour) {
  NativeWidget().background = colour;
  Invalidate();
}

void Form::SetFont(const Font& font) {
  NativeWidget().font = font;
  // Children without a font of their own show the form's.
  for (HWND child : win32::DescendantWindows(NativeWidget().window))
    if (Widget* widget = win32::PlatformWidgetOf(child); widget && !widget->NativeWidget().font)
      SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(win32::GdiFont(font)), TRUE);
}

void Form::Show() {
  SetVisible(true);
  SetForegroundWindow(NativeWidget().window);
}

void Form::KeepKeyboard() {
  state_->keepsKeyboard = true;
  ::SetFocus(NativeWidget().window);
}

void Form::Close() {
  if (NativeWidget().visible) {
    // WM_CLOSE is sent, not posted, so Closed(true) has run, and may have asked the application to
    // quit, before the second Closed below.
    SendMessageA(NativeWidget().window, WM_CLOSE, 0, 0);
  }
  state_->Closed(false);  // also when the form was never shown
}

void Form::ShowModal() {
  // The flag is set around the call because the dialog host decides how the form is shown and need
  // not reach RunModalLoop; RealDialogHost skips it off the GUI thread.
  state_->modalOpen = true;
  Dialogs().ShowModal(*this);
  state_->modalOpen = false;
}

bool Form::ModalOpen() const { return state_->modalOpen; }

Widget* Form::FindChild(const std::string& name) const {
  for (HWND child : win32::DescendantWindows(NativeWidget().window))
    if (Widget* widget = win32::PlatformWidgetOf(child); widget && widget->Name() == name) return widget;
  return nullptr;
}

void Form::RunModalLoop() {
  const HWND window = NativeWidget().window;
  state_->modalOpen = true;
  // Owned by the window it was opened from, so it stays above it.
  if (const HWND opener = GetActiveWindow(); opener && opener != window)
    SetWindowLongPtrA(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(opener));
  const std::vector<HWND> disabled = DisableOtherWindows(window);
  Show();
  // Closed clears modalOpen while a message is dispatched, so the loop ends after that message.
  while (state_->modalOpen && !win32::QuitRequested()) {
    MSG message;
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    // GetMessageA returns 0 after taking WM_QUIT off the queue, so it has to be posted again; -1
    // is an error and just ends this loop.
    if (got <= 0) {
      if (got == 0) PostQuitMessage(int(message.wParam));  // for the loop outside
      break;
    }
    win32::DispatchOneMessage(message);
  }
  // Enabled again before the form hides, so the activation goes back to its opener.
  for (HWND w : disabled)
    if (IsWindow(w)) EnableWindow(w, TRUE);
  state_->modalOpen = false;
  SetVisible(false);
  // Windows destroys an owned window together with its owner, so the hidden form is cut loose from
  // its opener.
  SetWindowLongPtrA(window, GWLP_HWNDPARENT, 0);
}

}  // namespace platform
