#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QPalette>
#include <QResizeEvent>
#include <QWidget>

#include <optional>

#include "platform/gui/dialogs.h"
#include "platform/gui/form.h"
#include "platform/gui/qt/native_widget.h"

namespace platform {

namespace {
// What the native window reports to its form.
struct FormEvents {
  virtual void Activated() = 0;
  virtual void Resized() = 0;
  virtual void Closed() = 0;
  virtual void KeyPressed(Form::Key key) = 0;

 protected:
  ~FormEvents() = default;
};

class FormWidget : public QWidget {
 public:
  FormWidget() : QWidget(nullptr, Qt::Window) {}
  FormEvents* events = nullptr;  // null once the form is being destroyed

 protected:
  bool event(QEvent* e) override {
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate && events) events->Activated();
    return handled;
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (events) events->Resized();
  }
  void keyPressEvent(QKeyEvent* e) override {
    const std::optional<Form::Key> key = FormKey(*e);
    if (events && key) {
      events->KeyPressed(*key);
    } else {
      QWidget::keyPressEvent(e);
    }
  }

 private:
  static std::optional<Form::Key> FormKey(const QKeyEvent& e) {
    const Qt::KeyboardModifiers modifiers = e.modifiers() & ~Qt::KeypadModifier;
    if (e.key() == Qt::Key_Q && (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) return Form::Key::Q;
    if (e.key() == Qt::Key_L && modifiers == Qt::ControlModifier) return Form::Key::CtrlL;
    if (modifiers != Qt::NoModifier) return std::nullopt;
    switch (e.key()) {
      case Qt::Key_F11: return Form::Key::F11;
      case Qt::Key_Escape: return Form::Key::Escape;
      case Qt::Key_Space: return Form::Key::Space;
      case Qt::Key_Left: return Form::Key::Left;
      case Qt::Key_Right: return Form::Key::Right;
      case Qt::Key_F: return Form::Key::F;
      default: return std::nullopt;
    }
  }
  void closeEvent(QCloseEvent* e) override {
    e->accept();
    if (events) events->Closed();
  }
};
}  // namespace

struct Form::State final : FormEvents {
  explicit State(Form& owner) : form(owner) {}
  void Activated() override { form.Activate(); }
  void Resized() override {
    if (form.OnResize) form.OnResize();
  }
  // Closing by Close() or by the close box ends a running modal loop.
  void Closed() override {
    form.NativeWidget().visible = false;
    modalOpen = false;
    if (loop) loop->quit();
  }

  void KeyPressed(Form::Key key) override { form.KeyDown(key); }

  Form& form;
  bool fullScreen = false;
  QRect normalGeometry;  // while full screen
  bool modalOpen = false;
  QEventLoop* loop = nullptr;
};

Form::Form(Component* owner)
    : Widget(owner, nullptr, std::make_unique<Native>(new FormWidget, false)),
      state_(std::make_unique<State>(*this)) {
  NativeWidget().As<FormWidget>()->events = state_.get();
}

Form::~Form() {
  if (auto* w = NativeWidget().As<FormWidget>()) w->events = nullptr;
  state_->Closed();
}

void Form::SetCaption(const std::string& caption) {
  if (auto* w = NativeWidget().widget.data()) w->setWindowTitle(qt::ToQString(caption));
}

std::string Form::Caption() const {
  auto* w = NativeWidget().widget.data();
  return w ? qt::FromQString(w->windowTitle()) : std::string();
}

void Form::SetClientSize(int width, int height) {
  if (auto* w = NativeWidget().widget.data()) w->resize(width, height);
}

void Form::SetPosition(int screenLeft, int screenTop) {
  if (auto* w = NativeWidget().widget.data()) w->move(screenLeft, screenTop);
}

void Form::SetColour(Color colour) {
  auto* w = NativeWidget().widget.data();
  if (!w) return;
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, qt::ToQColor(colour));
  w->setPalette(palette);
  w->setAutoFillBackground(true);
}

void Form::SetFont(const Font& font) {
  if (auto* w = NativeWidget().widget.data()) w->setFont(qt::ToQFont(font));
}

void Form::Show() {
  SetVisible(true);
  if (auto* w = NativeWidget().widget.data()) {
    if (QGuiApplication::platformName() != "offscreen") w->raise();  // offscreen has no stacking
    w->activateWindow();
  }
}

// A click on a child that takes no focus gives it to the nearest parent taking focus by click.
void Form::KeepKeyboard() {
  if (auto* w = NativeWidget().widget.data()) {
    w->setFocusPolicy(Qt::ClickFocus);
    w->setFocus(Qt::OtherFocusReason);
  }
}

void Form::Close() {
  if (auto* w = NativeWidget().widget.data()) w->close();
  state_->Closed();  // also when Qt sent no close event (a form never shown)
}

void Form::ShowModal() {
  state_->modalOpen = true;
  Dialogs().ShowModal(*this);
  state_->modalOpen = false;
}

bool Form::ModalOpen() const { return state_->modalOpen; }

// The window state asks a window manager; the geometry covers the screen where none runs.
void Form::SetFullScreen(bool fullScreen) {
  auto* w = NativeWidget().widget.data();
  if (!w || fullScreen == state_->fullScreen) return;
  state_->fullScreen = fullScreen;
  if (fullScreen) {
    state_->normalGeometry = w->geometry();
    w->setWindowState(w->windowState() | Qt::WindowFullScreen);
    if (const QScreen* screen = w->screen()) w->setGeometry(screen->geometry());
  } else {
    w->setWindowState(w->windowState() & ~Qt::WindowFullScreen);
    w->setGeometry(state_->normalGeometry);
  }
  if (NativeWidget().visible) w->show();
}

bool Form::FullScreen() const { return state_->fullScreen; }

Widget* Form::FindChild(const std::string& name) const {
  auto* w = NativeWidget().widget.data();
  if (!w) return nullptr;
  for (QWidget* child : w->findChildren<QWidget*>())
    if (Widget* platformChild = qt::PlatformWidgetOf(child); platformChild && platformChild->Name() == name)
      return platformChild;
  return nullptr;
}

void Form::RunModalLoop() {
  auto* w = NativeWidget().widget.data();
  if (!w) return;
  state_->modalOpen = true;
  w->setWindowModality(Qt::ApplicationModal);
  // Closing a dialog must not end the application's own loop.
  w->setAttribute(Qt::WA_QuitOnClose, false);
  Show();
  if (state_->modalOpen) {
    QEventLoop loop;
    state_->loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    state_->loop = nullptr;
  }
  SetVisible(false);
  w->setWindowModality(Qt::NonModal);
}

}  // namespace platform
