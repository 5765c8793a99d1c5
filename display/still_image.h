#pragma once
// Still saving: the captioned frame of pane 0 as a baseline JPEG file.
#include <string>

#include "model/pane_views.h"

// Writes the captioned frame of pane 0 to fileName at the compression quality of the pane's
// picture (90), replacing an existing file only once the new one is complete. False, with
// nothing written, when pane 0 shows no JPEG picture. Throws platform::Error naming the file
// and the reason when it cannot be written; an older file of that name is then left as it was.
bool SaveCaptionedStill(const PaneViews& panes, const std::string& fileName);
