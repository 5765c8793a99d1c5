#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "platform/dialog_automation.h"
#include "platform/qt/native_widget.h"

namespace platform {

namespace {
constexpr int kPollMs = 50;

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
}  // namespace

void AnswerNextRealDialog(const std::string& fileName) {
  QTimer::singleShot(kPollMs, [fileName] { AnswerWhenOpen(fileName); });
}

std::string LastAnsweredDialogText() { return answeredText; }

}  // namespace platform
