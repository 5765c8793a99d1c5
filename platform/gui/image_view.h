#pragma once
// An image view: holds one picture (a JPEG picture or a bitmap) and paints it, stretched to its
// own size when Stretch is on. Left clicks and double clicks call handlers; a right click
// opens the pop-up menu.
//
// A JPEG picture decoded for the view's area (JpegPicture::LoadForArea with AreaSize()) is
// scaled to the area as it is copied into the window, in one pass; the view paints every pixel
// of its area itself, so nothing is painted under it first.
#include <functional>
#include <memory>

#include "platform/gui/widget.h"
#include "platform/media/bitmap.h"
#include "platform/media/jpeg_picture.h"

namespace platform {

class PopupMenu;

class ImageView : public Widget {
 public:
  ImageView(Component* owner, Widget* parent);
  ~ImageView() override;

  enum class PictureKind { None, Jpeg, Bitmap };

  // Takes its own copy (shared pixels, no pixel copy) and puts it on screen at once.
  void ShowJpeg(const JpegPicture& picture);
  void ShowBitmap(const Bitmap& bitmap);
  void ClearPicture();
  PictureKind HeldKind() const;
  const JpegPicture* HeldJpeg() const;  // null unless a JPEG picture is held
  // Pixels of the held picture (empty when none).
  const Bitmap& HeldPixels() const;
  // A bitmap to draw on: the held picture turned into a bitmap, or a new one of the view's
  // size. Call Repaint() after drawing.
  Bitmap& EditBitmap();
  // Pictures handed to ShowJpeg since creation.
  int PicturesShown() const;

  // How the view's JPEG pictures reached its window since creation, for tests and diagnostics
  // (the quick ways cannot switch themselves off unseen). Where the toolkit has a backing store
  // (Qt), a new picture is written straight into it at once, where nothing else paints over the
  // pane; otherwise the pane is painted now, and its paint too scales the picture into the
  // backing store itself where the paint goes there. On Windows every picture is painted by GDI.
  struct PictureWrites {
    int Straight = 0;          // new pictures written into the window at once, without a paint
    int PaintedIntoStore = 0;  // paints of a held picture that wrote it into the backing store
    int PaintedByToolkit = 0;  // paints of a held picture through the toolkit's painter or GDI
  };
  PictureWrites Writes() const;
  // Whether this platform writes pictures straight into a window (the first two ways above).
  static bool WritesIntoBackingStore();
  // The view's size as the GUI thread last saw it (at a resize or a new picture); may be asked
  // from any thread, to fit a picture to the view before handing it over.
  Size AreaSize() const;

  void SetStretch(bool stretch);
  bool Stretch() const;

  void SetPopupMenu(PopupMenu* menu);
  PopupMenu* GetPopupMenu() const;

  std::function<void(ImageView& sender)> OnClick;
  std::function<void(ImageView& sender)> OnDoubleClick;
  void Click();        // as if the user clicked
  void DoubleClick();  // as if the user double-clicked

  struct State;  // the picture held, shared with the window system's side of the view

 private:
  void ForgetScaledPicture();
  // Puts a new JPEG picture on screen now, in the quickest way the window system allows.
  void PaintNewPicture();
  std::unique_ptr<State> state_;
};

}  // namespace platform
