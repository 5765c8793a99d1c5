#pragma once
// <windows.h> for the layer's Win32 files: without the min/max macros and the rarely used
// parts, and without the A/W name macros that would rename the platform layer's own members
// (CustomControl::PostMessage, Canvas::TextOut) in the files that include both.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef PostMessage
#undef TextOut
