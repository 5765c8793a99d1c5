#pragma once
// A pane's picture as still saving and AVI recording take it: the JPEG picture the pane holds,
// and the captioned frame of it with the pane's header and footer captions burnt in.
#include "model/pane_views.h"
#include "platform/media/bitmap.h"
#include "platform/media/jpeg_picture.h"

// The JPEG picture the pane shows, or null (nothing received yet, or a bitmap shown instead).
const platform::JpegPicture* PaneJpegPicture(const PaneViews& panes, int pane);
// Empty when the pane shows no JPEG picture.
platform::Bitmap CaptionedFrameOfPane(const PaneViews& panes, int pane);
