#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <cstdio>

#include "platform/core/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/file_filter.h"
#include "platform/gui/form.h"
#include "platform/gui/qt/compressor_dialog.h"
#include "platform/gui/qt/native_widget.h"
#include "platform/gui/system_dialogs.h"

namespace platform {

namespace {
QString BoxTitle() {
  const Application* app = Application::Instance();
  return app ? qt::ToQString(app->Title()) : QString();
}

// Shows real dialogs. A message from another thread is shown later on the GUI thread: waiting
// for it there could deadlock with a GUI thread that waits for the caller.
class RealDialogHost : public DialogHost {
 public:
  void ShowMessage(const std::string& text) override { Show(QMessageBox::Information, text); }
  void ShowError(const std::string& text) override { Show(QMessageBox::Critical, text); }

  bool ExecuteSaveDialog(SaveDialog& dialog) override {
    if (!QApplication::instance() || !IsGuiThread()) return false;
    const QString chosen = QFileDialog::getSaveFileName(
        nullptr, QString(), qt::ToQString(dialog.FileName), qt::ToQString(ToToolkitFileFilter(dialog.Filter)));
    if (chosen.isEmpty()) return false;
    dialog.FileName = qt::FromQString(chosen);
    return true;
  }

  bool ExecuteCompressorDialog(CompressorChoice& choice) override {
    return QApplication::instance() && IsGuiThread() && qt::RunCompressorDialog(choice, BoxTitle());
  }

  void ShowModal(Form& form) override {
    if (QApplication::instance() && IsGuiThread()) form.RunModalLoop();
  }

 private:
  static void Show(QMessageBox::Icon icon, const std::string& text) {
    if (!QApplication::instance()) {
      std::fprintf(stderr, "%s\n", text.c_str());
      return;
    }
    auto show = [icon, message = qt::ToQString(text)] {
      QMessageBox box(icon, BoxTitle(), message, QMessageBox::Ok);
      box.exec();
    };
    RunOnGuiThread(show);
  }
};

}  // namespace

DialogHost& SystemDialogs() {
  static RealDialogHost host;
  return host;
}

}  // namespace platform
