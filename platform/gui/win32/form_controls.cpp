/*
 * Wraps the system's static, edit, button, combo box and progress bar controls as widgets. Each
 * constructor creates its window through Control, and later calls send messages to that window or
 * set its text and style. Label and Memo also keep their text in members, which they measure or
 * rebuild the window's text from. Clicks and focus changes come back through the command callback
 * of Native, which Button and ComboBox set in their constructors and clear in their destructors.
 */
#include "platform/gui/win32/native_window.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/gui/form.h"

namespace platform {

namespace {
// Room below a combo box's field for its drop-down list.
constexpr int kDropDownListHeight = 160;

std::unique_ptr<Widget::Native> Control(const char* className, DWORD style, DWORD extendedStyle = 0) {
  return std::make_unique<Widget::Native>(win32::CreateControlWindow(className, style, extendedStyle), true);
}

HWND WindowOf(const Widget& widget) { return widget.NativeWidget().window; }

std::string ItemText(HWND combo, int index) {
  // The length excludes the terminating NUL that CB_GETLBTEXT writes, hence the extra byte: "abc"
  // reports 3, takes a buffer of 4 and is cut back to 3. An index out of range gives CB_ERR and an
  // empty string.
  const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, WPARAM(index), 0);
  if (length == CB_ERR) return {};
  std::string text(std::size_t(length) + 1, '\0');
  const LRESULT copied = SendMessageA(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == CB_ERR ? 0 : std::size_t(copied));
  return text;
}
// The size of one line of text in the window's font.
RECT TextExtent(HWND window, const std::string& text) {
  const HDC dc = GetDC(window);
  // A fresh DC has the system font, so the window's own is selected for measuring and the old one
  // put back before the DC is released.
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
  RECT extent{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), int(text.size()), &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return extent;
}
}  // namespace

// Label

Label::Label(Component* owner, Widget* parent) : Widget(owner, parent, Control("STATIC", SS_LEFT | SS_NOPREFIX)) {
  NativeWidget().textColour = kBlack;  // drawn over its container's colour
}

Label::~Label() = default;

void Label::SetCaption(const std::string& caption) {
  caption_ = caption;
  SetWindowTextA(WindowOf(*this), caption.c_str());
  FitToText();
}

const std::string& Label::Caption() const { return caption_; }

void Label::SetFont(const Font& font) {
  NativeWidget().font = font;
  NativeWidget().textColour = font.Colour;
  SendMessageA(WindowOf(*this), WM_SETFONT, reinterpret_cast<WPARAM>(win32::GdiFont(font)), TRUE);
  // Comes after WM_SETFONT, because TextExtent asks the window for its font.
  FitToText();
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitToText();
}

void Label::SetEndEllipsis(bool endEllipsis) {
  const HWND window = WindowOf(*this);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  SetWindowLongA(window, GWL_STYLE, endEllipsis ? (style | SS_ENDELLIPSIS) : (style & ~SS_ENDELLIPSIS));
  InvalidateRect(window, nullptr, TRUE);
}

bool Label::CaptionCut() const {
  RECT client{};
  GetClientRect(WindowOf(*this), &client);
  // Measures the whole caption, not what is drawn, so an ellipsis does not change the answer: 120
  // pixels of text in a client width of 100 is cut, an exact fit is not.
  return TextExtent(WindowOf(*this), caption_).right > client.right;
}

void Label::FitToText() {
  if (!autoSize_) return;
  const HWND window = WindowOf(*this);
  const RECT text = TextExtent(window, caption_.empty() ? " " : caption_);  // an empty label keeps a line's height
  SetWindowPos(window, nullptr, 0, 0, caption_.empty() ? 0 : text.right, text.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// EditBox

EditBox::EditBox(Component* owner, Widget* parent)
    : Widget(owner, parent, Control("EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE)) {}

EditBox::~EditBox() = default;

void EditBox::SetText(const std::string& text) { SetWindowTextA(WindowOf(*this), text.c_str()); }

std::string EditBox::Text() const { return win32::WindowText(WindowOf(*this)); }

void EditBox::SetMasked(bool masked) {
  SendMessageA(WindowOf(*this), EM_SETPASSWORDCHAR, masked ? WPARAM('*') : 0, 0);
  Invalidate();
}

bool EditBox::Masked() const { return SendMessageA(WindowOf(*this), EM_GETPASSWORDCHAR, 0, 0) != 0; }

// Button

Button::Button(Component* owner, Widget* parent)
    : Widget(owner, parent, Control("BUTTON", WS_TABSTOP | BS_PUSHBUTTON)) {
  // A real click has taken the focus on the press already.
  NativeWidget().command = [this](unsigned code) {
    if (code == BN_CLICKED && OnClick) OnClick();
  };
}

// The callback captures this and lives in the Widget base, which is destroyed after Button's own
// members; cleared here, it cannot reach OnClick once that is gone.
Button::~Button() { NativeWidget().command = nullptr; }

void Button::SetCaption(const std::string& caption) { SetWindowTextA(WindowOf(*this), caption.c_str()); }

std::string Button::Caption() const { return win32::WindowText(WindowOf(*this)); }

void Button::SetHandCursor(bool hand) { NativeWidget().handCursor = hand; }

namespace {
// A button that takes no focus hands it straight back to the window that had it.
LRESULT CALLBACK KeepFocusElsewhere(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // For WM_SETFOCUS wParam is the window that lost the focus. It is null when there was none, and
  // then the button keeps the focus, having nowhere to return it.
  if (message == WM_SETFOCUS && wParam) {
    ::SetFocus(reinterpret_cast<HWND>(wParam));
    return 0;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}
constexpr UINT_PTR kKeepFocusElsewhere = 1;
}  // namespace

void Button::SetTakesFocus(bool takes) {
  takesFocus_ = takes;
  const HWND window = WindowOf(*this);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  // Style and subclass change together: without WS_TABSTOP the Tab key passes the button by, and
  // the form's TakesFocusByClick reads the same bit to tell whether a click may move the keyboard.
  // Installing the subclass again with the same procedure and id does not stack a second one.
  SetWindowLongA(window, GWL_STYLE, takes ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  if (takes) {
    RemoveWindowSubclass(window, KeepFocusElsewhere, kKeepFocusElsewhere);
  } else {
    SetWindowSubclass(window, KeepFocusElsewhere, kKeepFocusElsewhere, 0);
  }
}

void Button::Click() {
  // OnClick is called directly, without a BN_CLICKED from the window, so the focus that a real
  // press would take is set by hand first.
  if (takesFocus_) SetFocus();
  if (OnClick) OnClick();
}

// ComboBox

ComboBox::ComboBox(Component* owner, Widget* parent)
    : Widget(owner, parent, Control("COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL)) {
  // The height given to a combo box's window counts its drop-down list as well as the field.
  NativeWidget().extraHeight = kDropDownListHeight;
  // Opening the drop-down list leaves the focus in the field: only a real exit is reported.
  NativeWidget().command = [this](unsigned code) {
    if (code == CBN_KILLFOCUS && OnExit) OnExit();
  };
}

ComboBox::~ComboBox() { NativeWidget().command = nullptr; }

void ComboBox::AddItem(const std::string& item) {
  SendMessageA(WindowOf(*this), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void ComboBox::ClearItems() {
  SendMessageA(WindowOf(*this), CB_RESETCONTENT, 0, 0);
  SetWindowTextA(WindowOf(*this), "");
}

int ComboBox::ItemCount() const { return int(SendMessageA(WindowOf(*this), CB_GETCOUNT, 0, 0)); }

std::string ComboBox::Item(int index) const { return ItemText(WindowOf(*this), index); }

void ComboBox::SetText(const std::string& text) { SetWindowTextA(WindowOf(*this), text.c_str()); }

std::string ComboBox::Text() const { return win32::WindowText(WindowOf(*this)); }

void ComboBox::Type(const std::string& text) {
  // To the box's edit field, as the keyboard's characters go.
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(WindowOf(*this), &info) || !info.hwndItem) return;
  const auto length = GetWindowTextLengthA(info.hwndItem);
  // An empty selection at the end puts the caret there, so the characters follow the present text
  // instead of replacing a selected part.
  SendMessageA(info.hwndItem, EM_SETSEL, length, length);
  for (const char character : text) SendMessageA(info.hwndItem, WM_CHAR, static_cast<unsigned char>(character), 0);
}

void ComboBox::SetItemHeight(int height) {
  // Item 0 stands for the rows of the list; the field itself would be -1. A height of zero or less
  // is ignored.
  if (height > 0) SendMessageA(WindowOf(*this), CB_SETITEMHEIGHT, 0, height);
}

// Memo

namespace {
void AppendText(HWND edit, const std::string& text) {
  const int end = GetWindowTextLengthA(edit);
  // Replacing an empty selection at the end inserts the text without rewriting what is there;
  // FALSE keeps it out of the undo buffer, and the last message scrolls the caret into view.
  SendMessageA(edit, EM_SETSEL, WPARAM(end), LPARAM(end));
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}
}  // namespace

Memo::Memo(Component* owner, Widget* parent)
    : Widget(owner, parent,
             Control("EDIT", WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE)) {
  SendMessageA(WindowOf(*this), EM_SETLIMITTEXT, 0, 0);  // no 32 KB cap on a long log
  NativeWidget().background = kWhite;                    // read-only, yet a text field
  ShowScrollBar(WindowOf(*this), SB_VERT, TRUE);
}

Memo::~Memo() = default;

void Memo::AddLine(const std::string& line) {
  // The break goes in front of every line but the first, so lines_ must be tested before the new
  // line is stored: "a" then "b" gives a, CR LF, b.
  AppendText(WindowOf(*this), (lines_.empty() ? "" : "\r\n") + line);
  lines_.push_back(line);
}

void Memo::DeleteLine(int index) {
  if (index < 0 || index >= LineCount()) return;
  lines_.erase(lines_.begin() + index);
  std::string shown;
  for (const auto& line : lines_) shown += (shown.empty() ? "" : "\r\n") + line;
  SetWindowTextA(WindowOf(*this), shown.c_str());
}

int Memo::LineCount() const { return static_cast<int>(lines_.size()); }

// at() throws std::out_of_range for a bad index; a negative one converts to a huge unsigned value
// and throws too.
std::string Memo::Line(int index) const { return lines_.at(index); }

std::vector<std::string> Memo::Lines() const { return lines_; }

void Memo::Clear() {
  lines_.clear();
  SetWindowTextA(WindowOf(*this), "");
}

// ProgressBar

namespace {
std::unique_ptr<Widget::Native> ProgressControl() {
  // The progress bar's class must be registered before a window of it can be created.
  win32::InitialiseCommonControls();
  return Control(PROGRESS_CLASSA, 0);
}
}  // namespace

ProgressBar::ProgressBar(Component* owner, Widget* parent) : Widget(owner, parent, ProgressControl()) {
  SendMessageA(WindowOf(*this), PBM_SETRANGE32, 0, 100);
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::SetRange(int minimum, int maximum) {
  SendMessageA(WindowOf(*this), PBM_SETRANGE32, WPARAM(minimum), LPARAM(maximum));
}

void ProgressBar::SetPosition(int position) {
  PBRANGE range{};
  SendMessageA(WindowOf(*this), PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  // The control's own range is the limit: with 0 to 100, 130 becomes 100 and -5 becomes 0.
  // std::clamp needs a low bound no greater than the high one, which std::max ensures.
  SendMessageA(WindowOf(*this), PBM_SETPOS, WPARAM(std::clamp(position, range.iLow, std::max(range.iLow, range.iHigh))), 0);
}

int ProgressBar::Position() const { return int(SendMessageA(WindowOf(*this), PBM_GETPOS, 0, 0)); }

void ProgressBar::SetSmooth(bool smooth) {
  const HWND window = WindowOf(*this);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  SetWindowLongA(window, GWL_STYLE, smooth ? (style | PBS_SMOOTH) : (style & ~PBS_SMOOTH));
  Invalidate();
}

}  // namespace platform
