#include "platform/gui/win32/dib.h"
#include "platform/gui/win32/native_window.h"

#include <commctrl.h>

#include <map>
#include <mutex>
#include <tuple>

#include "platform/core/win32/message_loop.h"

namespace platform {

namespace win32 {

namespace {
constexpr const char* kWindowClass = "PushcamWindow";

WindowEvents* EventsOf(HWND window) {
  return reinterpret_cast<WindowEvents*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

Widget::Native* NativeOf(HWND window) {
  Widget* widget = PlatformWidgetOf(window);
  return widget ? &widget->NativeWidget() : nullptr;
}

// The background a static text shows through: the nearest container's colour.
HBRUSH BackgroundBrush(HWND container) {
  for (HWND w = container; w; w = GetParent(w))
    if (Widget::Native* native = NativeOf(w); native && native->background) return SolidBrush(*native->background);
  return GetSysColorBrush(COLOR_BTNFACE);
}

// Standard controls tell their parent about clicks, focus changes and colours; the parent
// passes each to the control's platform widget.
bool RouteChildMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      Widget::Native* child = lParam ? NativeOf(reinterpret_cast<HWND>(lParam)) : nullptr;
      if (!child || !child->command) return false;
      const auto command = child->command;  // a handler may delete the control
      command(HIWORD(wParam));
      result = 0;
      return true;
    }
    case WM_CTLCOLORSTATIC: {
      Widget::Native* child = NativeOf(reinterpret_cast<HWND>(lParam));
      if (!child) return false;
      const HDC dc = reinterpret_cast<HDC>(wParam);
      if (child->textColour) {  // a label over its container
        SetTextColor(dc, ToColorRef(*child->textColour));
        SetBkMode(dc, TRANSPARENT);
        result = reinterpret_cast<LRESULT>(BackgroundBrush(window));
        return true;
      }
      if (!child->background) return false;  // a read-only field with a colour of its own
      SetBkColor(dc, ToColorRef(*child->background));
      result = reinterpret_cast<LRESULT>(SolidBrush(*child->background));
      return true;
    }
    case WM_SETCURSOR: {
      Widget::Native* child = reinterpret_cast<HWND>(wParam) != window ? NativeOf(reinterpret_cast<HWND>(wParam)) : nullptr;
      if (!child || !child->handCursor || LOWORD(lParam) != HTCLIENT) return false;
      SetCursor(LoadCursor(nullptr, IDC_HAND));
      result = TRUE;
      return true;
    }
    default: return false;
  }
}

LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* created = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created->lpCreateParams));
  }
  WindowEvents* events = EventsOf(window);
  LRESULT result = 0;
  if (RouteChildMessage(window, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      if (events) events->PaintTo(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      if (events) events->PaintTo(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND: return 1;  // PaintTo covers the whole client area
    case WM_NCHITTEST:
      if (Widget::Native* native = NativeOf(window); native && native->clickThrough) return HTTRANSPARENT;
      break;
    default: break;
  }
  if (events && events->HandleMessage(message, wParam, lParam, result)) return result;
  return DefWindowProcA(window, message, wParam, lParam);
}

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

void RegisterOwnClass() {
  static const bool registered = [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = OwnWindowProc;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExA(&windowClass) != 0;
  }();
  (void)registered;
}

using FontKey = std::tuple<std::string, int, bool, int>;
}  // namespace

HWND ParkingWindow() {
  static const HWND parking = [] {
    RegisterOwnClass();
    return CreateWindowExA(WS_EX_TOOLWINDOW, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Instance(),
                           nullptr);
  }();
  return parking;
}

HWND CreateOwnWindow(DWORD style, WindowEvents* events) {
  RegisterOwnClass();
  const bool child = (style & WS_CHILD) != 0;
  return CreateWindowExA(0, kWindowClass, "", style | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, child ? 0 : CW_USEDEFAULT,
                         child ? 0 : CW_USEDEFAULT, 0, 0, child ? ParkingWindow() : nullptr, nullptr, Instance(),
                         events);
}

void InitialiseCommonControls() {
  static const bool initialised = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)initialised;
}

HWND CreateControlWindow(const char* className, DWORD style, DWORD extendedStyle) {
  const HWND window = CreateWindowExA(extendedStyle, className, "", style | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                      ParkingWindow(), nullptr, Instance(), nullptr);
  if (window) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(GdiFont(Font{})), FALSE);
  return window;
}

void SetWindowEvents(HWND window, WindowEvents* events) {
  if (window) SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(events));
}

Widget* PlatformWidgetOf(HWND window) {
  return window ? static_cast<Widget*>(GetPropA(window, kWidgetProperty)) : nullptr;
}

void SetPlatformWidget(HWND window, Widget* widget) {
  if (widget) {
    SetPropA(window, kWidgetProperty, widget);
  } else {
    RemovePropA(window, kWidgetProperty);
  }
}

HFONT GdiFont(const Font& font) {
  static std::mutex mutex;
  static std::map<FontKey, HFONT> fonts;
  const int pointSize = font.PointSize > 0 ? font.PointSize : 8;
  const FontKey key{font.Name, pointSize, font.Bold, int(font.CharacterSet)};
  std::lock_guard lock(mutex);
  HFONT& made = fonts[key];
  if (!made) {
    // Swiss family: an unknown face falls back to a sans-serif one.
    made = CreateFontA(-MulDiv(pointSize, 96, 72), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       font.CharacterSet == Charset::Ansi ? ANSI_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, font.Name.c_str());
  }
  return made;
}

HBRUSH SolidBrush(Color colour) {
  static std::mutex mutex;
  static std::map<Color, HBRUSH> brushes;
  std::lock_guard lock(mutex);
  HBRUSH& made = brushes[colour];
  if (!made) made = CreateSolidBrush(ToColorRef(colour));
  return made;
}

std::string WindowText(HWND window) {
  std::string text(std::size_t(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(std::size_t(GetWindowTextA(window, text.data(), int(text.size()))));
  return text;
}

namespace {
BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}
}  // namespace

std::vector<HWND> DescendantWindows(HWND window) {
  std::vector<HWND> windows;
  EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

namespace {
// Prints the window's client area with its origin at (left, top) of the surface, then its
// visible children from the bottom of the z-order up, each clipped to its parent.
void PrintInto(HDC dc, HWND window, int left, int top) {
  RECT client;
  GetClientRect(window, &client);
  const int saved = SaveDC(dc);
  SetViewportOrgEx(dc, left, top, nullptr);
  IntersectClipRect(dc, 0, 0, client.right, client.bottom);
  SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  if (HWND topmost = GetWindow(window, GW_CHILD)) {
    for (HWND child = GetWindow(topmost, GW_HWNDLAST); child; child = GetWindow(child, GW_HWNDPREV)) {
      if (!(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
      POINT origin{0, 0};
      MapWindowPoints(child, window, &origin, 1);
      PrintInto(dc, child, left + origin.x, top + origin.y);
    }
  }
  RestoreDC(dc, saved);
}
}  // namespace

Bitmap PrintWindowToBitmap(HWND window) {
  RECT client{};
  if (!window || !GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return {};
  DibSurface surface(client.right, client.bottom);
  if (!surface.Valid()) return {};
  FillRect(surface.Dc(), &client, GetSysColorBrush(COLOR_BTNFACE));
  PrintInto(surface.Dc(), window, 0, 0);
  GdiFlush();
  Bitmap result = Bitmap::Uninitialised(client.right, client.bottom);
  CopyDibPixels(surface.Pixels(), {0, 0, client.right, client.bottom}, result);
  return result;
}

}  // namespace win32

Widget::Native::~Native() {
  if (!window) return;
  win32::SetWindowEvents(window, nullptr);
  win32::SetPlatformWidget(window, nullptr);
  DestroyWindow(window);
}

}  // namespace platform
