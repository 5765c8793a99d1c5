#pragma once
// The viewer control's one-byte enumerations. Hosts see them as 32-bit integers.
#include <cstdint>

// Picture quality asked of the unit.
enum class ResolutionEnum : std::uint8_t { High = 0, Medium = 1, Low = 2 };

// The request dialect the unit's web server speaks.
enum class CGITypeEnum : std::uint8_t { TALMOR = 0, QUILLONLITE = 1, QUILLON = 2 };

// Replay commands.
enum class PlayControlEnum : std::uint8_t {
  STOP = 0,
  PLAY = 1,
  FFWD = 2,
  RWND = 3,
  FADV = 4,
  FREV = 5,
};
// Stored by Goto: a jump to a date and time. It lies outside the named commands.
inline constexpr PlayControlEnum GOTO{6};

// Multi-camera layouts. DummyMode is never kept: the multi-mode setter turns it into FiveOne.
enum class MultiScreenEnum : std::uint8_t {
  Disabled = 0,
  FiveOne = 1,
  Six = 2,
  Nine = 3,
  Ten = 4,
  Thirteen = 5,
  Sixteen = 6,
  DummyMode = 7,
  PinP = 8,
};

// Whether the host shows the control full screen (enables the layout items of the menu).
enum class ScreenModeEnum : std::uint8_t { Normal = 0, FullScreen = 1 };
