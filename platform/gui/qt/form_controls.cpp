#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

#include "platform/gui/form.h"
#include "platform/gui/qt/native_widget.h"

namespace platform {

namespace {
class LabelWidget : public QLabel {
 public:
  bool endEllipsis = false;
  bool TextCut() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!endEllipsis) {
      QLabel::paintEvent(e);
      return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
  }
};

class ComboWidget : public QComboBox {
 public:
  ComboBox* combo = nullptr;  // null once the combo box is being destroyed

 protected:
  void focusOutEvent(QFocusEvent* e) override {
    QComboBox::focusOutEvent(e);
    // Opening the drop-down list moves the focus to the list without leaving the field.
    if (combo && e->reason() != Qt::PopupFocusReason && combo->OnExit) combo->OnExit();
  }
};
}  // namespace

// Label

Label::Label(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(new LabelWidget, true)) {}

Label::~Label() = default;

void Label::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (auto* w = NativeWidget().As<QLabel>()) w->setText(qt::ToQString(caption));
  FitToText();
}

const std::string& Label::Caption() const { return caption_; }

void Label::SetFont(const Font& font) {
  auto* w = NativeWidget().As<QLabel>();
  if (!w) return;
  w->setFont(qt::ToQFont(font));
  QPalette palette = w->palette();
  palette.setColor(QPalette::WindowText, qt::ToQColor(font.Colour));
  w->setPalette(palette);
  FitToText();
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitToText();
}

void Label::SetEndEllipsis(bool endEllipsis) {
  auto* w = NativeWidget().As<LabelWidget>();
  if (!w) return;
  w->endEllipsis = endEllipsis;
  w->setTextFormat(endEllipsis ? Qt::PlainText : Qt::AutoText);
  w->update();
}

bool Label::CaptionCut() const {
  const auto* w = NativeWidget().As<LabelWidget>();
  return w && w->TextCut();
}

void Label::FitToText() {
  if (auto* w = NativeWidget().As<QLabel>(); w && autoSize_) w->resize(w->sizeHint());
}

// EditBox

EditBox::EditBox(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(new QLineEdit, true)) {}

EditBox::~EditBox() = default;

void EditBox::SetText(const std::string& text) {
  if (auto* w = NativeWidget().As<QLineEdit>()) w->setText(qt::ToQString(text));
}

std::string EditBox::Text() const {
  auto* w = NativeWidget().As<QLineEdit>();
  return w ? qt::FromQString(w->text()) : std::string();
}

void EditBox::SetMasked(bool masked) {
  if (auto* w = NativeWidget().As<QLineEdit>()) w->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

bool EditBox::Masked() const {
  auto* w = NativeWidget().As<QLineEdit>();
  return w && w->echoMode() == QLineEdit::Password;
}

// Button

Button::Button(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(new QPushButton, true)) {
  // A real click has taken the focus on the press already.
  QObject::connect(NativeWidget().As<QPushButton>(), &QPushButton::clicked, [this] {
    if (OnClick) OnClick();
  });
}

Button::~Button() {
  if (auto* w = NativeWidget().As<QPushButton>()) QObject::disconnect(w, &QPushButton::clicked, nullptr, nullptr);
}

void Button::SetCaption(const std::string& caption) {
  if (auto* w = NativeWidget().As<QPushButton>()) w->setText(qt::ToQString(caption));
}

std::string Button::Caption() const {
  auto* w = NativeWidget().As<QPushButton>();
  return w ? qt::FromQString(w->text()) : std::string();
}

void Button::SetHandCursor(bool hand) {
  if (auto* w = NativeWidget().As<QPushButton>()) {
    if (hand) {
      w->setCursor(Qt::PointingHandCursor);
    } else {
      w->unsetCursor();
    }
  }
}

void Button::SetTakesFocus(bool takes) {
  takesFocus_ = takes;
  if (auto* w = NativeWidget().As<QPushButton>()) w->setFocusPolicy(takes ? Qt::StrongFocus : Qt::NoFocus);
}

void Button::Click() {
  if (takesFocus_) SetFocus();
  if (OnClick) OnClick();
}

// ComboBox

ComboBox::ComboBox(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(new ComboWidget, true)) {
  auto* w = NativeWidget().As<ComboWidget>();
  w->combo = this;
  w->setEditable(true);
  w->setInsertPolicy(QComboBox::NoInsert);
  // An entry is used as typed: no inline completion, and without a completer the box also
  // matches its items case-sensitively when the field is left. The drop-down list stays.
  w->setCompleter(nullptr);
}

ComboBox::~ComboBox() {
  if (auto* w = NativeWidget().As<ComboWidget>()) w->combo = nullptr;
}

void ComboBox::AddItem(const std::string& item) {
  auto* w = NativeWidget().As<ComboWidget>();
  if (!w) return;
  // Qt would make the first item the current text; the field keeps what it shows.
  const QString text = w->currentText();
  w->addItem(qt::ToQString(item));
  w->setEditText(text);
}

void ComboBox::ClearItems() {
  if (auto* w = NativeWidget().As<ComboWidget>()) {
    w->clear();
    w->setEditText(QString());
  }
}

int ComboBox::ItemCount() const {
  auto* w = NativeWidget().As<ComboWidget>();
  return w ? w->count() : 0;
}

std::string ComboBox::Item(int index) const {
  auto* w = NativeWidget().As<ComboWidget>();
  return w ? qt::FromQString(w->itemText(index)) : std::string();
}

void ComboBox::SetText(const std::string& text) {
  if (auto* w = NativeWidget().As<ComboWidget>()) w->setEditText(qt::ToQString(text));
}

void ComboBox::Type(const std::string& text) {
  auto* w = NativeWidget().As<ComboWidget>();
  if (!w) return;
  w->lineEdit()->end(false);
  // To the box, as the keyboard's events go: it hands them to its field and completes.
  for (const QChar character : qt::ToQString(text)) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
  }
}

std::string ComboBox::Text() const {
  auto* w = NativeWidget().As<ComboWidget>();
  return w ? qt::FromQString(w->currentText()) : std::string();
}

// Qt sizes the drop-down rows from the font; a fixed row height has nothing to set.
void ComboBox::SetItemHeight(int) {}

// Memo

namespace {
QPlainTextEdit* MemoWidget(const Widget& memo) { return memo.NativeWidget().As<QPlainTextEdit>(); }
}  // namespace

Memo::Memo(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(new QPlainTextEdit, true)) {
  auto* w = MemoWidget(*this);
  w->setReadOnly(true);
  w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

Memo::~Memo() = default;

void Memo::AddLine(const std::string& line) {
  lines_.push_back(line);
  if (auto* w = MemoWidget(*this)) w->appendPlainText(qt::ToQString(line));
}

void Memo::DeleteLine(int index) {
  if (index < 0 || index >= LineCount()) return;
  lines_.erase(lines_.begin() + index);
  auto* w = MemoWidget(*this);
  if (!w) return;
  QStringList shown;
  for (const auto& line : lines_) shown.push_back(qt::ToQString(line));
  w->setPlainText(shown.join('\n'));
}

int Memo::LineCount() const { return static_cast<int>(lines_.size()); }

std::string Memo::Line(int index) const { return lines_.at(index); }

std::vector<std::string> Memo::Lines() const { return lines_; }

void Memo::Clear() {
  lines_.clear();
  if (auto* w = MemoWidget(*this)) w->clear();
}

// ProgressBar

ProgressBar::ProgressBar(Component* owner, Widget* parent)
    : Widget(owner, parent, std::make_unique<Native>(new QProgressBar, true)) {
  auto* w = NativeWidget().As<QProgressBar>();
  w->setTextVisible(false);
  w->setValue(w->minimum());
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::SetRange(int minimum, int maximum) {
  if (auto* w = NativeWidget().As<QProgressBar>()) w->setRange(minimum, maximum);
}

void ProgressBar::SetPosition(int position) {
  // Qt ignores a value outside the range; the bar clamps it instead.
  if (auto* w = NativeWidget().As<QProgressBar>())
    w->setValue(std::clamp(position, w->minimum(), std::max(w->minimum(), w->maximum())));
}

int ProgressBar::Position() const {
  auto* w = NativeWidget().As<QProgressBar>();
  return w ? w->value() : 0;
}

// Qt's styles draw a continuous bar already.
void ProgressBar::SetSmooth(bool) {}

}  // namespace platform
