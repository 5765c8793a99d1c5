#pragma once
// The captioned frame burnt into saved stills and AVI recordings: pane 0's picture between two
// 50-pixel black bands that carry its header and footer captions, centred.
#include <string>

#include "platform/media/bitmap.h"

inline constexpr int kCaptionBandHeight = 50;

// The height of the captioned frame of a width x height picture: h + 100, or 2h + 100 for a
// half-height field picture (wider than 320 and more than twice as wide as high: 704 x 288,
// 640 x 240, 352 x 144), whose lines are doubled. A full-height picture such as 704 x 576 keeps
// its lines.
int CaptionedFrameHeight(int width, int height);

// The picture between the bands, w wide and as high as CaptionedFrameHeight leaves; captions are
// white bold 18-point text on black. An empty picture gives an empty bitmap.
platform::Bitmap ComposeCaptionedFrame(const platform::Bitmap& picture, const std::string& headerText,
                                       const std::string& footerText);
