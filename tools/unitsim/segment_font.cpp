#include "tools/unitsim/segment_font.h"

#include <algorithm>

namespace unitsim {
namespace {

// Bars a to g: top, upper right, lower right, bottom, lower left, upper left, middle.
enum : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };
constexpr unsigned kDigitBars[10] = {
    A | B | C | D | E | F, B | C,         A | B | G | E | D,     A | B | G | C | D, F | G | B | C,
    A | F | G | C | D,     A | F | G | E | D | C, A | B | C, A | B | C | D | E | F | G,
    A | B | C | D | F | G};

void DrawDigit(platform::Canvas& canvas, int left, int top, int height, unsigned bars,
               platform::Color colour) {
  const int width = height / 2;
  const int thick = std::max(2, height / 10);
  const int half = height / 2;
  const struct {
    unsigned Bar;
    platform::Rect Area;
  } kBars[] = {
      {A, {left, top, width, thick}},
      {B, {left + width - thick, top, thick, half}},
      {C, {left + width - thick, top + half, thick, height - half}},
      {D, {left, top + height - thick, width, thick}},
      {E, {left, top + half, thick, height - half}},
      {F, {left, top, thick, half}},
      {G, {left, top + half - thick / 2, width, thick}},
  };
  for (const auto& bar : kBars)
    if (bars & bar.Bar) canvas.FillRect(bar.Area, colour);
}

}  // namespace

int SegmentTextAdvance(int height) { return height / 2 + std::max(2, height / 5); }

void DrawSegmentText(platform::Canvas& canvas, int left, int top, int height,
                     std::string_view text, platform::Color colour) {
  const int thick = std::max(2, height / 10);
  const int width = height / 2;
  for (const char character : text) {
    if (character >= '0' && character <= '9') {
      DrawDigit(canvas, left, top, height, kDigitBars[character - '0'], colour);
    } else if (character == ':') {
      const int x = left + (width - thick) / 2;
      canvas.FillRect({x, top + height / 4, thick, thick}, colour);
      canvas.FillRect({x, top + 3 * height / 4 - thick, thick, thick}, colour);
    } else if (character == '-') {
      canvas.FillRect({left, top + height / 2 - thick / 2, width, thick}, colour);
    } else if (character == '/') {
      // A staircase of small squares from lower left to upper right.
      for (int step = 0; step < height; step += thick)
        canvas.FillRect({left + step * (width - thick) / height, top + height - step - thick,
                         thick, thick}, colour);
    }
    left += SegmentTextAdvance(height);
  }
}

}  // namespace unitsim
