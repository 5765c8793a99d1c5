#include "display/still_image.h"

#include <vector>

#include "display/pane_frame.h"
#include "platform/files/file_replace.h"
#include "platform/media/jpeg_picture.h"

bool SaveCaptionedStill(const PaneViews& panes, const std::string& fileName) {
  const platform::JpegPicture* shown = PaneJpegPicture(panes, 0);
  if (!shown) return false;
  platform::JpegPicture still;
  still.Assign(CaptionedFrameOfPane(panes, 0));
  still.SetCompressionQuality(shown->CompressionQuality());
  const std::vector<std::uint8_t> bytes = still.Encode();
  platform::WriteFileReplacing(fileName, bytes.data(), bytes.size());
  return true;
}
