#pragma once
// A font as panels, form controls and canvases take it.
#include <string>

#include "platform/core/geometry.h"

namespace platform {

enum class Charset { Ansi = 0, Default = 1 };

struct Font {
  std::string Name = "Sans Serif";  // face; an unknown face falls back to a sans-serif one
  int PointSize = 8;
  bool Bold = false;
  Color Colour = kBlack;
  Charset CharacterSet = Charset::Default;
};

}  // namespace platform
