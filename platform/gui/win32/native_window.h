#pragma once
// The window-system side of a Widget on Win32, shared by the widget implementations inside the
// platform layer. The platform object owns its window; every window carries a property that
// points back at its platform widget, so a parent can tell its children that belong elsewhere
// and route a standard control's notifications to it.
#include "platform/core/win32/windows_api.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/gui/font.h"
#include "platform/gui/widget.h"
#include "platform/media/bitmap.h"

namespace platform {

namespace win32 {

// What a window of the layer's own class reports to its platform object.
struct WindowEvents {
  virtual ~WindowEvents() = default;
  // Draws the client area into dc (a paint, or a print for Grab()).
  virtual void PaintTo(HDC dc) = 0;
  // Any other message; true when handled (result then holds the answer).
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

};

// A window of the layer's own class: a child style puts it under the parking window until a
// parent takes it; any other style makes a top-level window.
HWND CreateOwnWindow(DWORD style, WindowEvents* events);
// Registers the common controls (progress bars, tool tips) once per process.
void InitialiseCommonControls();
// A standard control ("EDIT", "BUTTON", ...) under the parking window.
HWND CreateControlWindow(const char* className, DWORD style, DWORD extendedStyle = 0);
// Sets or clears (null) the events a window of the layer's own class reports to.
void SetWindowEvents(HWND window, WindowEvents* events);
// The hidden window that holds widgets without a parent.
HWND ParkingWindow();

// Marks the window as the given platform widget's (null: no longer).
void SetPlatformWidget(HWND window, Widget* widget);
// The platform widget behind a window, or null for a window that is not one.
Widget* PlatformWidgetOf(HWND window);

inline COLORREF ToColorRef(Color colour) { return RGB(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

// A GDI font for the font, kept for the process's lifetime (fonts are few and shared).
// Sizes are points at 96 pixels per inch.
HFONT GdiFont(const Font& font);
// A solid brush of the colour, kept like the fonts.
HBRUSH SolidBrush(Color colour);

std::string WindowText(HWND window);

// Every window inside the window (children, their children, ...), parents first.
std::vector<HWND> DescendantWindows(HWND window);

// The window's client area drawn into a new bitmap, children included.
Bitmap PrintWindowToBitmap(HWND window);

}  // namespace win32

struct Widget::Native {
  Native(HWND created, bool initiallyVisible) : window(created), visible(initiallyVisible) {}
  ~Native();

  HWND window;
  bool visible;
  std::string hint;
  bool showHint = false;
  int tabOrder = -1;

  // A standard control's notification (WM_COMMAND code) reaching it through its parent.
  std::function<void(unsigned code)> command;
  // Font given to this widget or taken from its parent when it was parented.
  std::optional<Font> font;
  // Text colour of a static text, background of a container its static children show.
  std::optional<Color> textColour;
  std::optional<Color> background;
  bool handCursor = false;
  // The window answers hit tests as transparent, so the mouse reaches the window beneath.
  bool clickThrough = false;
  // Of a top-level window: the child that takes the focus when the window is next activated.
  HWND focusOnActivation = nullptr;
  // The events of a widget whose platform object keeps no window state itself.
  std::unique_ptr<win32::WindowEvents> events;
  // Added to the height given to SetBounds (a drop-down list below a combo box's field).
  int extraHeight = 0;
};

}  // namespace platform
