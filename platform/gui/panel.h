#pragma once
// A panel: a strip with a centred caption, a background colour and a font.
#include <functional>
#include <string>

#include "platform/gui/font.h"
#include "platform/gui/widget.h"

namespace platform {

class Panel : public Widget {
 public:
  Panel(Component* owner, Widget* parent);
  ~Panel() override;

  void SetCaption(const std::string& caption);  // repaints only when the text changes
  const std::string& Caption() const;
  void SetColour(Color colour);
  Color Colour() const;
  void SetFont(const Font& font);
  const Font& GetFont() const;

  // How often the panel was painted since it was created (tests check for needless repaints).
  int PaintCount() const;

  std::function<void(Panel& sender)> OnDoubleClick;
  void DoubleClick();  // as if the user double-clicked

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
