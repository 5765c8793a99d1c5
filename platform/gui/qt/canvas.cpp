#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/gui/canvas.h"
#include "platform/gui/canvas_impl.h"
#include "platform/gui/qt/native_widget.h"

namespace platform {

namespace {

// Sizes are in points at 96 pixels per inch whatever the screen says, so a caption burnt into
// a saved picture has the same pixel size on every machine.
QFont ToQFont(const Font& font) {
  QFont result(QString::fromStdString(font.Name));
  result.setStyleHint(QFont::SansSerif);  // an unknown face falls back to a sans-serif one
  result.setPixelSize(std::max(1, int(std::lround(font.PointSize * 96.0 / 72.0))));
  result.setBold(font.Bold);
  return result;
}

}  // namespace

void Canvas::TextRect(const Rect& clip, int x, int y, const std::string& text) {
  if (target_.Empty() || text.empty()) return;
  // The image wraps the bitmap's own pixels, so painting writes straight into the bitmap.
  QImage surface(target_.MutablePixels(), target_.Width(), target_.Height(), target_.BytesPerLine(),
                 QImage::Format_RGB888);
  QPainter painter(&surface);
  painter.setClipRect(QRect(clip.Left, clip.Top, clip.Width, clip.Height));
  const QFont font = ToQFont(impl_->font);
  const QString string = QString::fromLatin1(text.data(), qsizetype(text.size()));  // single-byte text
  const QFontMetrics metrics(font);
  const QRect bounds(x, y, metrics.horizontalAdvance(string), metrics.height());
  if (!impl_->brushClear) painter.fillRect(bounds, qt::ToQColor(impl_->brushColour));
  painter.setFont(font);
  painter.setPen(qt::ToQColor(impl_->font.Colour));
  painter.drawText(QPoint(x, y + metrics.ascent()), string);
}

Size Canvas::TextExtent(const std::string& text) {
  const QFontMetrics metrics(ToQFont(impl_->font));
  return {metrics.horizontalAdvance(QString::fromLatin1(text.data(), qsizetype(text.size()))), metrics.height()};
}

}  // namespace platform
