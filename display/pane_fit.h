#pragma once
// Fitting a picture to the panes it is about to be shown in, on the display thread: decoded
// once, at the scale of the largest of them, into the window system's pixel form. Each view
// scales it to its own size as it copies it into its window, in the same pass.
#include <functional>

#include "model/pane_layout.h"
#include "model/pane_views.h"
#include "platform/core/memory_stream.h"
#include "platform/media/jpeg_picture.h"

// The size that covers every pane of the set: the largest width and the largest height.
platform::Size LargestPaneArea(const PaneViews& views, const PaneSet& panes);

// LoadForArea at LargestPaneArea; false (picture left as it was) when the picture does not
// decode.
bool DecodeForPanes(platform::JpegPicture& picture, const platform::MemoryStream& stream, const PaneViews& views,
                    const PaneSet& panes, const std::function<bool()>& stopRequested);
