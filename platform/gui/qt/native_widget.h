#pragma once
// The toolkit side of a Widget, shared by the widget implementations inside the platform layer.
// The platform object owns its QWidget; the QWidget carries a back-pointer to the platform
// object so a parent can tell its own Qt internals from children that belong elsewhere.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <string>

#include "platform/core/geometry.h"
#include "platform/gui/font.h"
#include "platform/gui/widget.h"
#include "platform/media/bitmap.h"

namespace platform {

struct Widget::Native {
  Native(QWidget* created, bool initiallyVisible) : widget(created), visible(initiallyVisible) {}
  ~Native() { delete widget.data(); }

  template <class T>
  T* As() const {
    return static_cast<T*>(widget.data());
  }

  QPointer<QWidget> widget;  // null once Qt deleted it some other way
  bool visible;
  std::string hint;
  bool showHint = false;
  int tabOrder = -1;
};

namespace qt {

// The platform widget whose native widget is w, or null for Qt's own internal widgets.
Widget* PlatformWidgetOf(const QWidget* w);

inline QColor ToQColor(Color colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

inline QFont ToQFont(const Font& font) {
  QFont result(QString::fromStdString(font.Name));
  result.setPointSize(font.PointSize > 0 ? font.PointSize : 8);
  result.setBold(font.Bold);
  return result;
}

// Text is single-byte throughout; Latin-1 keeps every byte as it is, both ways.
inline QString ToQString(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQString(const QString& text) { return text.toLatin1().toStdString(); }

// A view of the bitmap's pixels as a QImage: no copy, valid while the bitmap is unchanged.
inline QImage WrapPixels(const Bitmap& bitmap) {
  if (bitmap.Empty()) return {};
  return QImage(bitmap.Pixels(), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(),
                QImage::Format_RGB888);
}

}  // namespace qt
}  // namespace platform
