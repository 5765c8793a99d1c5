#include "tools/pushcam_view/view_properties.h"

#include "control/kesh_srv_push.h"
#include "tools/pushcam_view/options.h"

void ApplyViewProperties(TKeshSrvPush& control, const ViewOptions& options) {
  if (options.URL) control.SetURL(*options.URL);
  if (options.WebPort) control.SetWebPort(*options.WebPort);
  if (options.CGIType) control.SetCGIType(*options.CGIType);
  if (options.Resolution) control.SetResolution(*options.Resolution);
  if (options.MaxCam) control.SetMaxCam(*options.MaxCam);
  if (options.FullCamNum) control.SetFullCamNum(*options.FullCamNum);
  for (std::size_t i = 0; i < options.QuadCameras.size(); ++i)
    control.SetQuadCamNum(int(i), options.QuadCameras[i]);
  for (std::size_t i = 0; i < options.CameoCameras.size(); ++i)
    control.SetCameoCamNum(int(i), options.CameoCameras[i]);
  if (options.PlayCamNum) control.SetPlayCamNum(*options.PlayCamNum);
  if (options.PlayControl) control.SetPlayControl(*options.PlayControl);
  if (options.ScreenMode) control.SetScreenMode(*options.ScreenMode);
  if (options.QuadMode) control.SetQuadMode(true);
  if (options.MultiScreenMode) control.SetMultiMode(*options.MultiScreenMode);
  if (options.PlaybackMode) control.SetPlaybackMode(true);
  if (options.DisplayDetails) control.SetDisplayDetails(*options.DisplayDetails);
  if (options.DisplayText) control.SetDisplayText(*options.DisplayText);
  if (options.TextEnable) control.SetTextEnable(*options.TextEnable);
  if (options.Goto) control.Goto(options.Goto->Time, options.Goto->Date, options.Goto->Play);
}
