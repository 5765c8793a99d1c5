#pragma once
// The captioned frame burnt into saved stills and AVI recordings: pane 0's picture between two
// 50-pixel black bands that carry its header and footer captions, centred.
#include <string>

#include "platform/media/bitmap.h"

inline constexpr int kCaptionBandHeight = 50;

// Width w of the picture; the picture is drawn h lines high when w <= 320, 2h when wider (a
// half-height field picture), so the frame is w x (h + 100) or w x (2h + 100). Captions are
// white bold 18-point text on black. An empty picture gives an empty bitmap.
// The height of the captioned frame of a width x height picture.
int CaptionedFrameHeight(int width, int height);

platform::Bitmap ComposeCaptionedFrame(const platform::Bitmap& picture, const std::string& headerText,
                                       const std::string& footerText);
