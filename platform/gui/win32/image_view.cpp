#include "platform/gui/win32/dib.h"
#include "platform/gui/win32/native_window.h"

#include <windowsx.h>

#include "platform/gui/image_view.h"
#include "platform/gui/image_view_state.h"
#include "platform/gui/popup_menu.h"
#include "platform/media/screen_image.h"

namespace platform {

namespace {
// Paints the held picture: a JPEG picture decoded for the window by one copy at its size
// (SetDIBitsToDevice) or one stretch blit to it, anything else through StretchDIBits (nearest
// neighbour, as a plain stretch blit). A JPEG picture's pixels never change while it is held: a
// DIB form made here is kept until the view gets another picture.
class ImageWindow final : public win32::WindowEvents {
 public:
  explicit ImageWindow(ImageView& owner) : view_(owner) {}

  ImageView::State* state = nullptr;  // set once the view has its state
  void ForgetDibPixels() { jpegDib_.clear(); }

  void PaintTo(HDC dc) override {
    RECT client;
    GetClientRect(view_.NativeWidget().window, &client);
    const Size area{client.right, client.bottom};
    const JpegPicture* jpeg = view_.HeldJpeg();
    if (jpeg && state) ++state->writes.PaintedByToolkit;
    if (jpeg && view_.Stretch() && !jpeg->ScreenPixels().Empty()) {
      PaintScreenImage(dc, jpeg->ScreenPixels(), area);
      return;
    }
    const Bitmap& pixels = view_.HeldPixels();
    if (pixels.Empty() || !view_.Stretch()) FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (pixels.Empty()) return;
    const Rect whole{0, 0, pixels.Width(), pixels.Height()};
    std::vector<std::uint32_t> bitmapDib;
    const std::vector<std::uint32_t>* dib = &jpegDib_;
    if (jpeg) {
      if (jpegDib_.empty()) jpegDib_ = win32::ToDibPixels(pixels, whole);
    } else {
      bitmapDib = win32::ToDibPixels(pixels, whole);
      dib = &bitmapDib;
    }
    const BITMAPINFO info = win32::DibHeader(pixels.Width(), pixels.Height());
    if (!view_.Stretch()) {
      SetDIBitsToDevice(dc, 0, 0, DWORD(pixels.Width()), DWORD(pixels.Height()), 0, 0, 0, UINT(pixels.Height()),
                        dib->data(), &info, DIB_RGB_COLORS);
      return;
    }
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, pixels.Width(), pixels.Height(), dib->data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
  }

  bool HandleMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) override {
    switch (message) {
      case WM_SIZE:
        if (state) state->NoteAreaSize(LOWORD(lParam), HIWORD(lParam));
        return false;
      case WM_LBUTTONUP: {
        RECT client;
        GetClientRect(view_.NativeWidget().window, &client);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (PtInRect(&client, at)) view_.Click();
        break;
      }
      case WM_LBUTTONDBLCLK: view_.DoubleClick(); break;
      case WM_CONTEXTMENU: {
        PopupMenu* menu = view_.GetPopupMenu();
        if (!menu) return false;
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (at.x == -1 && at.y == -1) GetCursorPos(&at);  // opened from the keyboard
        menu->Popup(at.x, at.y);
        break;
      }
      default: return false;
    }
    result = 0;
    return true;
  }

 private:
  // The decoder's pixels are already the DIB form: at the window's size one copy, else GDI's
  // stretch blit scales them as it copies them.
  static void PaintScreenImage(HDC dc, const ScreenImage& image, Size area) {
    const BITMAPINFO info = win32::DibHeader(image.Width(), image.Height());
    if (image.Size() == area) {
      SetDIBitsToDevice(dc, 0, 0, DWORD(image.Width()), DWORD(image.Height()), 0, 0, 0, UINT(image.Height()),
                        image.Pixels(), &info, DIB_RGB_COLORS);
      return;
    }
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, area.Width, area.Height, 0, 0, image.Width(), image.Height(), image.Pixels(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
  }

  ImageView& view_;
  std::vector<std::uint32_t> jpegDib_;
};

std::unique_ptr<Widget::Native> ImageWindowFor(ImageView& view) {
  auto events = std::make_unique<ImageWindow>(view);
  auto native = std::make_unique<Widget::Native>(win32::CreateOwnWindow(WS_CHILD, events.get()), true);
  native->events = std::move(events);
  return native;
}
}  // namespace

ImageView::ImageView(Component* owner, Widget* parent)
    : Widget(owner, parent, ImageWindowFor(*this)), state_(std::make_unique<State>()) {
  static_cast<ImageWindow*>(NativeWidget().events.get())->state = state_.get();
}

ImageView::~ImageView() {
  if (auto* window = static_cast<ImageWindow*>(NativeWidget().events.get())) window->state = nullptr;
  win32::SetWindowEvents(NativeWidget().window, nullptr);
}

void ImageView::PaintNewPicture() { Repaint(); }

bool ImageView::WritesIntoBackingStore() { return false; }

void ImageView::ForgetScaledPicture() {
  if (auto* window = static_cast<ImageWindow*>(NativeWidget().events.get())) window->ForgetDibPixels();
}

}  // namespace platform
