#include "platform/win32/windows_api.h"

#include <dlgs.h>

#include <vector>

#include "platform/dialog_automation.h"

namespace platform {

namespace {
constexpr UINT kPollMs = 50;
// The static text that holds a message box's message.
constexpr int kMessageBoxText = 0xFFFF;

std::string armedFileName;
std::string answeredText;

BOOL CALLBACK CollectDialog(HWND window, LPARAM dialogs) {
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (IsWindowVisible(window) && std::string(className) == "#32770")
    reinterpret_cast<std::vector<HWND>*>(dialogs)->push_back(window);
  return TRUE;
}

std::string DialogItemText(HWND dialog, int item) {
  char text[1024] = {};
  GetDlgItemTextA(dialog, item, text, sizeof text);
  return text;
}

void CALLBACK Poll(HWND, UINT, UINT_PTR timer, DWORD) {
  std::vector<HWND> dialogs;
  EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
  if (dialogs.empty()) return;
  KillTimer(nullptr, timer);
  const HWND dialog = dialogs.front();
  // The save dialog's file name field is a combo box in the explorer style, an edit before it.
  const int fileNameItem = GetDlgItem(dialog, cmb13) ? cmb13 : (GetDlgItem(dialog, edt1) ? edt1 : 0);
  if (!fileNameItem) {
    answeredText = DialogItemText(dialog, kMessageBoxText);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return;
  }
  answeredText.clear();
  if (armedFileName.empty()) {
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  SetDlgItemTextA(dialog, fileNameItem, armedFileName.c_str());
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}
}  // namespace

void AnswerNextRealDialog(const std::string& fileName) {
  armedFileName = fileName;
  SetTimer(nullptr, 0, kPollMs, Poll);
}

std::string LastAnsweredDialogText() { return answeredText; }

}  // namespace platform
