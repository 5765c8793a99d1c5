/*
 * Builds the video compressor dialog in memory, runs it modally and carries the user's choice back
 * to the caller. RunCompressorDialog fills a DialogTemplate item by item and hands Windows its
 * data along with the address of the CompressorChoice. DialogProcedure keeps that address in the
 * dialog's DWLP_USER slot from WM_INITDIALOG on, sets the controls from the choice, and writes to
 * it only once OK has passed the quality check. A cancelled dialog therefore leaves the choice as
 * it was.
 */
#include "platform/core/win32/windows_api.h"

#include <string>
#include <vector>

#include "platform/gui/win32/compressor_dialog.h"

namespace platform::win32 {

namespace {
// Predefined window classes of dialog items, as template atoms.
constexpr WORD kButton = 0x0080;
constexpr WORD kEdit = 0x0081;
constexpr WORD kStatic = 0x0082;
constexpr int kQualityLabel = 104;

// An in-memory dialog template: the header, then DWORD-aligned items.
class DialogTemplate {
 public:
  DialogTemplate(const std::string& title, short width, short height) {
    // DS_SETFONT makes the point size and face name part of the header; without it Windows would
    // not expect them and would look for the items in the wrong place.
    Add(DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT));
    Add(DWORD(0));          // extended style
    Add(WORD(0));           // item count, counted as items are added
    Add(WORD(0));           // x
    Add(WORD(0));           // y
    Add(WORD(width));
    Add(WORD(height));
    Add(WORD(0));           // no menu
    Add(WORD(0));           // the standard dialog class
    AddText(title);
    Add(WORD(8));           // font size in points
    AddText("MS Shell Dlg");
  }

  // Windows looks for each item at a DWORD boundary, so an odd word count is padded first: after
  // 27 words one zero goes in and the item starts at word 28. The 0xFFFF before the class says
  // that an atom follows instead of a class name.
  void AddItem(WORD itemClass, int id, const std::string& text, DWORD style, short x, short y, short cx, short cy) {
    while (words_.size() % 2 != 0) Add(WORD(0));
    Add(DWORD(WS_CHILD | WS_VISIBLE | style));
    Add(DWORD(0));
    Add(WORD(x));
    Add(WORD(y));
    Add(WORD(cx));
    Add(WORD(cy));
    Add(WORD(id));
    Add(WORD(0xFFFF));
    Add(itemClass);
    AddText(text);
    Add(WORD(0));  // no creation data
    // The two style DWORDs take words 0 to 3, so word 4 of the header is the item count.
    ++words_[4];
  }

  const DLGTEMPLATE* Data() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Add(WORD word) { words_.push_back(word); }
  void Add(DWORD value) {
    Add(WORD(value & 0xFFFF));
    Add(WORD(value >> 16));
  }
  void AddText(const std::string& text) {
    // Template strings are UTF-16 even for the A functions, so each byte widens to one word;
    // unsigned char keeps 0xE9 at 0x00E9 instead of 0xFFE9.
    for (unsigned char c : text) Add(WORD(c));
    Add(WORD(0));
  }
  std::vector<WORD> words_;
};

void ShowQualityFor(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, kCompressorQuality), IsDlgButtonChecked(dialog, kCompressorMotionJpeg) == BST_CHECKED);
}

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* choice = reinterpret_cast<CompressorChoice*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, LONG_PTR(lParam));
      SetPropA(dialog, kCompressorDialogProperty, HANDLE(1));
      const bool motionJpeg = choice->Kind == CompressorChoice::Compressor::MotionJpeg;
      CheckRadioButton(dialog, kCompressorFullFrames, kCompressorMotionJpeg,
                       motionJpeg ? kCompressorMotionJpeg : kCompressorFullFrames);
      SendDlgItemMessageA(dialog, kCompressorQuality, EM_LIMITTEXT, 3, 0);
      SetDlgItemInt(dialog, kCompressorQuality, UINT(choice->Quality), FALSE);
      ShowQualityFor(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kCompressorFullFrames:
        case kCompressorMotionJpeg:
          ShowQualityFor(dialog);
          return TRUE;
        case IDOK: {
          auto* choice = reinterpret_cast<CompressorChoice*>(GetWindowLongPtrA(dialog, DWLP_USER));
          const bool motionJpeg = IsDlgButtonChecked(dialog, kCompressorMotionJpeg) == BST_CHECKED;
          BOOL read = FALSE;
          const UINT quality = GetDlgItemInt(dialog, kCompressorQuality, &read, FALSE);
          // Quality counts for Motion JPEG alone: an empty field leaves read FALSE and 0 or 101 is
          // out of range, while full frames pass with anything in the field.
          if (motionJpeg && (!read || quality < 1 || quality > 100)) {
            // Stays open on a quality out of range, the field selected for another try.
            MessageBeep(MB_ICONWARNING);
            SetFocus(GetDlgItem(dialog, kCompressorQuality));
            SendDlgItemMessageA(dialog, kCompressorQuality, EM_SETSEL, 0, -1);
            return TRUE;
          }
          choice->Kind = motionJpeg ? CompressorChoice::Compressor::MotionJpeg : CompressorChoice::Compressor::FullFrames;
          if (motionJpeg) choice->Quality = int(quality);
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      RemovePropA(dialog, kCompressorDialogProperty);
      return FALSE;
  }
  return FALSE;
}
}  // namespace

bool RunCompressorDialog(CompressorChoice& choice, const std::string& title) {
  DialogTemplate dialog(title.empty() ? "Video Compression" : title, 186, 92);
  dialog.AddItem(kStatic, -1, "Compressor:", SS_LEFT, 7, 7, 172, 9);
  // WS_GROUP opens the radio group here and the quality label's WS_GROUP ends it, so checking one
  // of the two buttons clears the other.
  dialog.AddItem(kButton, kCompressorFullFrames, "Full frames (uncompressed)", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
                 14, 19, 165, 10);
  dialog.AddItem(kButton, kCompressorMotionJpeg, "Motion JPEG", BS_AUTORADIOBUTTON, 14, 32, 165, 10);
  dialog.AddItem(kStatic, kQualityLabel, "Compression quality (1-100):", SS_LEFT | WS_GROUP, 7, 50, 110, 9);
  dialog.AddItem(kEdit, kCompressorQuality, "", ES_NUMBER | ES_LEFT | WS_BORDER | WS_TABSTOP, 120, 48, 30, 12);
  dialog.AddItem(kButton, IDOK, "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 75, 71, 50, 14);
  dialog.AddItem(kButton, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 129, 71, 50, 14);
  const INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), dialog.Data(), GetActiveWindow(),
                                                 DialogProcedure, LPARAM(&choice));
  // Cancel gives IDCANCEL and a dialog that could not be created gives -1 or 0, so all of these
  // return false.
  return result == IDOK;
}

}  // namespace platform::win32
