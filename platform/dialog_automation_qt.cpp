#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "platform/dialog_automation.h"
#include "platform/qt/native_widget.h"

namespace platform {

namespace {
constexpr int kPollMs = 50;
constexpr int kGiveUpMs = 300;

std::string answeredText;

// Polls until a modal dialog is open, then answers it.
void AnswerWhenOpen(const std::string& fileName) {
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    answeredText = qt::FromQString(box->text());
    box->accept();
    return;
  }
  if (auto* files = qobject_cast<QFileDialog*>(modal)) {
    answeredText.clear();
    if (fileName.empty()) {
      files->reject();
      return;
    }
    // Typed into the name field, as a user would: the dialog then checks it as it checks typing.
    auto* name = files->findChild<QLineEdit*>("fileNameEdit");
    if (!name) return files->reject();
    name->setText(qt::ToQString(fileName));
    QMetaObject::invokeMethod(files, "accept");
    return;
  }
  QTimer::singleShot(kPollMs, [fileName] { AnswerWhenOpen(fileName); });
}

// Polls until a pop-up menu is open, then moves to the item and presses Enter on it.
void ChooseWhenOpen(const std::string& caption) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) {
    QTimer::singleShot(kPollMs, [caption] { ChooseWhenOpen(caption); });
    return;
  }
  for (QAction* action : menu->actions())
    if (!action->isSeparator() && qt::FromQString(action->text()) == caption) menu->setActiveAction(action);
  QCoreApplication::postEvent(menu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
  // A menu still open after Enter (a disabled item) is closed as a user would give up.
  QTimer::singleShot(kGiveUpMs, [menu = QPointer<QMenu>(menu)] {
    if (menu && menu->isVisible())
      QCoreApplication::postEvent(menu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  });
}
}  // namespace

void AnswerNextRealDialog(const std::string& fileName) {
  QTimer::singleShot(kPollMs, [fileName] { AnswerWhenOpen(fileName); });
}

std::string LastAnsweredDialogText() { return answeredText; }

void ChooseInNextRealMenu(const std::string& caption) {
  QTimer::singleShot(kPollMs, [caption] { ChooseWhenOpen(caption); });
}

}  // namespace platform
