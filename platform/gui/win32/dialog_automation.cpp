#include "platform/core/win32/windows_api.h"

#include <dlgs.h>

#include <optional>
#include <vector>

#include "platform/gui/dialog_automation.h"
#include "platform/gui/win32/compressor_dialog.h"

namespace platform {

namespace {
constexpr UINT kPollMs = 50;
constexpr UINT kGiveUpMs = 300;
// The static text that holds a message box's message.
constexpr int kMessageBoxText = 0xFFFF;

std::string armedFileName;
std::string answeredText;
std::optional<CompressorChoice> armedCompressor;
CompressorChoice shownCompressor;

// Visible windows of the GUI thread of one system class ("#32770" dialogs, "#32768" menus).
struct WindowSearch {
  const char* className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM search) {
  auto* s = reinterpret_cast<WindowSearch*>(search);
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (IsWindowVisible(window) && std::string(className) == s->className) s->found.push_back(window);
  return TRUE;
}

std::vector<HWND> ThreadWindows(const char* className) {
  WindowSearch search{className, {}};
  EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string armedCaption;

void PostKey(HWND window, WPARAM key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);
  PostMessageA(window, WM_KEYUP, key, LPARAM(0xC0000001));
}

// A menu still open after Enter (a disabled item) is closed as a user would give up.
void CALLBACK CloseMenuLeftOpen(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  for (HWND menu : ThreadWindows("#32768")) PostKey(menu, VK_ESCAPE);
}

// Keyboard steps skip separators only: the item is reached after one Down per item up to it.
void CALLBACK PollMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  const std::vector<HWND> menus = ThreadWindows("#32768");
  if (menus.empty()) return;
  KillTimer(nullptr, timer);
  const HWND window = menus.front();
  const auto menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
  int steps = 0;
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    if (GetMenuState(menu, UINT(position), MF_BYPOSITION) & MF_SEPARATOR) continue;
    ++steps;
    char caption[256] = {};
    GetMenuStringA(menu, UINT(position), caption, sizeof caption, MF_BYPOSITION);
    if (armedCaption != caption) continue;
    for (int i = 0; i < steps; ++i) PostKey(window, VK_DOWN);
    PostKey(window, VK_RETURN);
    SetTimer(nullptr, 0, kGiveUpMs, CloseMenuLeftOpen);
    return;
  }
  PostKey(window, VK_ESCAPE);  // no such item: closed as a user would
}

std::string DialogItemText(HWND dialog, int item) {
  char text[1024] = {};
  GetDlgItemTextA(dialog, item, text, sizeof text);
  return text;
}

void CALLBACK Poll(HWND, UINT, UINT_PTR timer, DWORD) {
  const std::vector<HWND> dialogs = ThreadWindows("#32770");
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
void CALLBACK PollCompressor(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  for (HWND open : ThreadWindows("#32770"))
    if (GetPropA(open, win32::kCompressorDialogProperty)) dialog = open;
  if (!dialog) return;
  KillTimer(nullptr, timer);
  const bool motionJpeg = IsDlgButtonChecked(dialog, win32::kCompressorMotionJpeg) == BST_CHECKED;
  shownCompressor.Kind = motionJpeg ? CompressorChoice::Compressor::MotionJpeg : CompressorChoice::Compressor::FullFrames;
  shownCompressor.Quality = int(GetDlgItemInt(dialog, win32::kCompressorQuality, nullptr, FALSE));
  if (!armedCompressor) {
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  // A click on the radio button, then the quality typed in, as a user would.
  const int button = armedCompressor->Kind == CompressorChoice::Compressor::MotionJpeg ? win32::kCompressorMotionJpeg
                                                                                       : win32::kCompressorFullFrames;
  SendDlgItemMessageA(dialog, button, BM_CLICK, 0, 0);
  SetDlgItemInt(dialog, win32::kCompressorQuality, UINT(armedCompressor->Quality), FALSE);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}
}  // namespace

void AnswerNextRealCompressorDialog(const std::optional<CompressorChoice>& choice) {
  armedCompressor = choice;
  SetTimer(nullptr, 0, kPollMs, PollCompressor);
}

CompressorChoice LastShownCompressorChoice() { return shownCompressor; }

void AnswerNextRealDialog(const std::string& fileName) {
  armedFileName = fileName;
  SetTimer(nullptr, 0, kPollMs, Poll);
}

std::string LastAnsweredDialogText() { return answeredText; }

void ChooseInNextRealMenu(const std::string& caption) {
  armedCaption = caption;
  SetTimer(nullptr, 0, kPollMs, PollMenu);
}

}  // namespace platform
