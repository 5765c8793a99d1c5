#pragma once
// Plain value types shared by the platform layer's drawing and widget classes.
#include <cstdint>

namespace platform {

struct Rect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool operator==(const Rect&) const = default;
};

struct Size {
  int Width = 0;
  int Height = 0;
  bool operator==(const Size&) const = default;
};

// 0x00RRGGBB.
using Color = std::uint32_t;
constexpr Color MakeColor(int red, int green, int blue) {
  return (Color(red & 0xFF) << 16) | (Color(green & 0xFF) << 8) | Color(blue & 0xFF);
}
constexpr int RedOf(Color c) { return (c >> 16) & 0xFF; }
constexpr int GreenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Color c) { return c & 0xFF; }

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);
constexpr Color kRed = MakeColor(255, 0, 0);
// The system's button-face colour (the classic light grey).
constexpr Color kButtonFace = MakeColor(0xF0, 0xF0, 0xF0);

}  // namespace platform
