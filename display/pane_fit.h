#pragma once
// Fitting a picture to the panes it is about to be shown in, on the display thread: decoded
// once at the scale of the largest of them, then scaled to each pane's size, so that the GUI
// thread only copies ready pixels into the windows.
#include <functional>

#include "model/pane_layout.h"
#include "model/pane_views.h"
#include "platform/jpeg_picture.h"
#include "platform/memory_stream.h"

// The size that covers every pane of the set: the largest width and the largest height.
platform::Size LargestPaneArea(const PaneViews& views, const PaneSet& panes);

// LoadForArea at LargestPaneArea, then PrepareSize for each pane's size; false (picture left
// as it was) when the picture does not decode.
bool DecodeForPanes(platform::JpegPicture& picture, const platform::MemoryStream& stream, const PaneViews& views,
                    const PaneSet& panes, const std::function<bool()>& stopRequested);
