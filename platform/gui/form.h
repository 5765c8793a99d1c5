#pragma once
// Top-level windows and the simple controls placed on them: labels, edit boxes (optionally
// masked), buttons, editable combo boxes, memos and progress bars. Positions are client-area
// pixels at 96 pixels per inch. ShowModal goes through the dialog host (dialogs.h), so tests
// can script a modal form.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/font.h"
#include "platform/gui/widget.h"

namespace platform {

class Form : public Widget {
 public:
  explicit Form(Component* owner = nullptr);
  ~Form() override;

  void SetCaption(const std::string& caption);
  std::string Caption() const;
  void SetClientSize(int width, int height);
  void SetPosition(int screenLeft, int screenTop);
  void SetColour(Color colour);
  void SetFont(const Font& font);

  void Show();   // non-modal
  void Close();  // hides the form; ends ShowModal
  // Shows the form modally and returns when it is closed (by a handler or its close box).
  void ShowModal();
  bool ModalOpen() const;

  // Full screen: the window covers its screen without a frame; leaving it gives the window
  // its size and place from before.
  void SetFullScreen(bool fullScreen);
  bool FullScreen() const;

  // The keys a form reports; others go to the focused control only. Letter keys without
  // modifiers, but for Q, which is q or Ctrl+Q, and CtrlL, Ctrl+L.
  enum class Key { F11, Escape, Space, Left, Right, F, Q, CtrlL };
  // Called for such a key pressed in the form or a child that does not use it itself.
  std::function<void(Key key)> OnKeyDown;
  void KeyDown(Key key);  // as if the key was pressed

  // The form takes the keyboard now, and again at each click on a part of it that takes none
  // (a picture, a button that takes no focus): its keys reach OnKeyDown until the user clicks
  // into a field. Otherwise the first field takes the keyboard when the form is shown.
  void KeepKeyboard();

  // Called each time the form becomes the active window.
  std::function<void()> OnActivate;
  // Called after every change of the form's size.
  std::function<void()> OnResize;
  void Activate();  // as if the form became active

  // A child by name, or null.
  Widget* FindChild(const std::string& name) const;
  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(FindChild(name));
  }

  // Runs ShowModal's own loop: only the real dialog host calls this.
  void RunModalLoop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

class Label : public Widget {
 public:
  Label(Component* owner, Widget* parent);
  ~Label() override;
  void SetCaption(const std::string& caption);  // an auto-sized label grows with its text
  const std::string& Caption() const;
  void SetFont(const Font& font);
  void SetAutoSize(bool autoSize);
  // A caption wider than the label is shown cut, ending in an ellipsis, as plain text.
  void SetEndEllipsis(bool endEllipsis);
  // The caption is wider than the label: it is not shown whole.
  bool CaptionCut() const;

 private:
  void FitToText();
  std::string caption_;
  bool autoSize_ = true;
};

class EditBox : public Widget {
 public:
  EditBox(Component* owner, Widget* parent);
  ~EditBox() override;
  void SetText(const std::string& text);
  std::string Text() const;
  // Shows a mask character for every character typed (passwords).
  void SetMasked(bool masked);
  bool Masked() const;
};

class Button : public Widget {
 public:
  Button(Component* owner, Widget* parent);
  ~Button() override;
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  void SetHandCursor(bool hand);
  // A button that takes no focus leaves the keyboard where it was when clicked, and is not on
  // the Tab key's round.
  void SetTakesFocus(bool takes);
  bool TakesFocus() const { return takesFocus_; }
  std::function<void()> OnClick;
  // As if the user clicked: a button that takes the focus takes it first (so a field being left
  // runs its OnExit), then OnClick runs.
  void Click();

 private:
  bool takesFocus_ = true;
};

// An editable drop-down list.
class ComboBox : public Widget {
 public:
  ComboBox(Component* owner, Widget* parent);
  ~ComboBox() override;
  void AddItem(const std::string& item);
  void ClearItems();
  int ItemCount() const;
  std::string Item(int index) const;
  void SetText(const std::string& text);
  std::string Text() const;
  // As if the user typed text at the end of the field, key by key.
  void Type(const std::string& text);
  void SetItemHeight(int height);
  // Called whenever the input focus leaves the field.
  std::function<void()> OnExit;
};

// A multi-line text with a vertical scroll bar.
class Memo : public Widget {
 public:
  Memo(Component* owner, Widget* parent);
  ~Memo() override;
  void AddLine(const std::string& line);
  void DeleteLine(int index);
  int LineCount() const;
  std::string Line(int index) const;
  std::vector<std::string> Lines() const;
  void Clear();

 private:
  std::vector<std::string> lines_;
};

class ProgressBar : public Widget {
 public:
  ProgressBar(Component* owner, Widget* parent);
  ~ProgressBar() override;
  void SetRange(int minimum, int maximum);
  void SetPosition(int position);
  int Position() const;
  void SetSmooth(bool smooth);
};

}  // namespace platform
