#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>

#include "platform/gui/dialog_automation.h"
#include "platform/gui/qt/native_widget.h"

namespace platform {

namespace {
constexpr int kPollMs = 50;
constexpr int kGiveUpMs = 300;

std::string answeredText;
CompressorChoice shownCompressor;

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

// Polls until the compressor dialog (a dialog with a compressor list and a quality box) is open,
// then sets the choice in it and accepts it, or rejects it.
void AnswerCompressorWhenOpen(const std::optional<CompressorChoice>& choice) {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  auto* compressor = dialog ? dialog->findChild<QComboBox*>() : nullptr;
  auto* quality = dialog ? dialog->findChild<QSpinBox*>() : nullptr;
  if (!compressor || !quality) {
    QTimer::singleShot(kPollMs, [choice] { AnswerCompressorWhenOpen(choice); });
    return;
  }
  shownCompressor.Kind = compressor->currentIndex() == 1 ? CompressorChoice::Compressor::MotionJpeg
                                                         : CompressorChoice::Compressor::FullFrames;
  shownCompressor.Quality = quality->value();
  if (!choice) return dialog->reject();
  compressor->setCurrentIndex(choice->Kind == CompressorChoice::Compressor::MotionJpeg ? 1 : 0);
  quality->setValue(choice->Quality);
  dialog->accept();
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

void AnswerNextRealCompressorDialog(const std::optional<CompressorChoice>& choice) {
  QTimer::singleShot(kPollMs, [choice] { AnswerCompressorWhenOpen(choice); });
}

CompressorChoice LastShownCompressorChoice() { return shownCompressor; }

void ChooseInNextRealMenu(const std::string& caption) {
  QTimer::singleShot(kPollMs, [caption] { ChooseWhenOpen(caption); });
}

}  // namespace platform
