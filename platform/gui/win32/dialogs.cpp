#include "platform/core/win32/windows_api.h"

#include <commdlg.h>

#include <cstdio>
#include <vector>

#include "platform/core/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/form.h"
#include "platform/gui/system_dialogs.h"
#include "platform/gui/win32/compressor_dialog.h"

namespace platform {

namespace {
std::string BoxTitle() {
  const Application* app = Application::Instance();
  return app ? app->Title() : std::string();
}

// "Description|pattern|..." as the dialog takes it: NUL after every part, a second NUL at the
// end. A description without its pattern part matches every file.
std::vector<char> DialogFilter(const std::string& filter) {
  std::vector<char> result;
  if (filter.empty()) return {'\0', '\0'};
  int parts = 1;
  for (char c : filter) {
    result.push_back(c == '|' ? '\0' : c);
    parts += c == '|';
  }
  result.push_back('\0');
  if (parts % 2 != 0) {
    for (char c : std::string("*.*")) result.push_back(c);
    result.push_back('\0');
  }
  result.push_back('\0');
  return result;
}

// Shows real dialogs, owned by the active window. A message from another thread is shown later
// on the GUI thread: waiting for it there could deadlock with a GUI thread that waits for the
// caller.
class RealDialogHost : public DialogHost {
 public:
  void ShowMessage(const std::string& text) override { Show(MB_ICONINFORMATION, text); }
  void ShowError(const std::string& text) override { Show(MB_ICONERROR, text); }

  bool ExecuteSaveDialog(SaveDialog& dialog) override {
    if (!IsGuiThread()) return false;
    const std::vector<char> filter = DialogFilter(dialog.Filter);
    std::vector<char> fileName(32768, '\0');
    dialog.FileName.copy(fileName.data(), fileName.size() - 1);
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = GetActiveWindow();
    request.lpstrFilter = filter.data();
    request.nFilterIndex = 1;
    request.lpstrFile = fileName.data();
    request.nMaxFile = DWORD(fileName.size());
    request.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!GetSaveFileNameA(&request)) return false;
    dialog.FileName = fileName.data();
    return true;
  }

  bool ExecuteCompressorDialog(CompressorChoice& choice) override {
    return Application::Instance() && IsGuiThread() && win32::RunCompressorDialog(choice, BoxTitle());
  }

  void ShowModal(Form& form) override {
    if (IsGuiThread()) form.RunModalLoop();
  }

 private:
  static void Show(UINT icon, const std::string& text) {
    if (!Application::Instance()) {
      std::fprintf(stderr, "%s\n", text.c_str());
      return;
    }
    auto show = [icon, text] { MessageBoxA(GetActiveWindow(), text.c_str(), BoxTitle().c_str(), MB_OK | icon); };
    RunOnGuiThread(show);
  }
};
}  // namespace

DialogHost& SystemDialogs() {
  static RealDialogHost host;
  return host;
}

}  // namespace platform
