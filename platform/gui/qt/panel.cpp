/*
 * Paints a filled rectangle with a centred caption and passes on double-clicks. Panel::State keeps
 * the caption, colour and font as platform values, while PanelWidget keeps the Qt forms that
 * paintEvent reads, so a setter updates both and queues a repaint. A double-click goes from Qt
 * through PanelWidget to Panel::DoubleClick and out to OnDoubleClick.
 */
#include <QPainter>
#include <QWidget>

#include "platform/gui/panel.h"
#include "platform/gui/qt/native_widget.h"

namespace platform {

namespace {
class PanelWidget : public QWidget {
 public:
  Panel* panel = nullptr;  // null once the panel is being destroyed
  QString caption;
  QColor colour = qt::ToQColor(kButtonFace);
  QColor textColour = qt::ToQColor(kBlack);
  int paintCount = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++paintCount;
    QPainter painter(this);
    painter.fillRect(rect(), colour);
    painter.setPen(textColour);
    painter.drawText(rect(), Qt::AlignCenter, caption);
  }
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (panel) panel->DoubleClick();
  }
};
}  // namespace

struct Panel::State {
  std::string caption;
  Color colour = kButtonFace;
  Font font;
};

Panel::Panel(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(new PanelWidget, true)),
      state_(std::make_unique<State>()) {
  auto* w = NativeWidget().As<PanelWidget>();
  w->panel = this;
  w->setFont(qt::ToQFont(state_->font));
}

Panel::~Panel() {
  // The base destructor deletes the native widget only after this body, so the pointer is cleared
  // first: an event arriving in between finds null, not a half-destroyed Panel.
  if (auto* w = NativeWidget().As<PanelWidget>()) w->panel = nullptr;
}

void Panel::SetCaption(const std::string& caption) {
  // An unchanged caption queues no repaint, so it does not raise PaintCount.
  if (caption == state_->caption) return;
  state_->caption = caption;
  if (auto* w = NativeWidget().As<PanelWidget>()) {
    w->caption = qt::ToQString(caption);
    w->update();
  }
}

const std::string& Panel::Caption() const { return state_->caption; }

void Panel::SetColour(Color colour) {
  if (colour == state_->colour) return;
  state_->colour = colour;
  if (auto* w = NativeWidget().As<PanelWidget>()) {
    w->colour = qt::ToQColor(colour);
    w->update();
  }
}

Color Panel::Colour() const { return state_->colour; }

void Panel::SetFont(const Font& font) {
  state_->font = font;
  if (auto* w = NativeWidget().As<PanelWidget>()) {
    w->setFont(qt::ToQFont(font));
    // QFont carries no colour, so the font's colour is kept apart for the painter's pen.
    w->textColour = qt::ToQColor(font.Colour);
    w->update();
  }
}

const Font& Panel::GetFont() const { return state_->font; }

int Panel::PaintCount() const {
  auto* w = NativeWidget().As<PanelWidget>();
  return w ? w->paintCount : 0;
}

void Panel::DoubleClick() {
  if (OnDoubleClick) OnDoubleClick(*this);
}

}  // namespace platform
