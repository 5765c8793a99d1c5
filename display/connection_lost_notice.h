#pragma once
// The notice a pane shows when the unit has closed its live stream: "Connection Lost" in white
// on a black box, centred near the top of the pane's picture.
namespace platform {
class ImageView;
}

// Draws the notice over the JPEG picture the view holds, which it then holds as a bitmap, and
// repaints it. A view without a JPEG picture (none yet, or the notice already drawn) is left
// alone.
void ShowConnectionLost(platform::ImageView& view);
