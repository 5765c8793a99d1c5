#include "tools/pushcam_view/viewer_report.h"

#include <sstream>

#include "control/kesh_srv_push.h"
#include "tools/pushcam_view/view_monitor.h"
#include "tools/pushcam_view/view_report.h"
#include "tools/pushcam_view/viewer_chrome.h"

namespace {
const char* Bool(bool value) { return value ? "true" : "false"; }

std::string WindowBounds(const ViewerChrome& chrome) {
  const platform::Rect r = chrome.WindowBounds();
  std::ostringstream out;
  out << "\"left\": " << r.Left << ", \"top\": " << r.Top << ", \"width\": " << r.Width << ", \"height\": " << r.Height;
  return out.str();
}
}  // namespace

std::string ViewerReportFields(const TKeshSrvPush& control, const ViewMonitor& monitor, const ViewerChrome& chrome) {
  std::ostringstream out;
  out << "  \"viewer\": {\"mode\": " << JsonString(monitor.Mode()) << ", \"state\": " << JsonString(monitor.State())
      << ", \"reconnections\": " << monitor.Reconnections() << ", \"problem\": " << JsonString(monitor.Problem())
      << ",\n    \"title\": " << JsonString(chrome.Title()) << ",\n    \"statusLine\": " << JsonString(chrome.StatusLine())
      << ",\n    \"channelLines\": [";
  for (int n = 0; n < monitor.Channels(); ++n) out << (n ? ", " : "") << JsonString(monitor.ChannelLine(n));
  out << "], \"pictureShown\": " << Bool(monitor.PictureEverShown())
      << ", \"secondsSincePicture\": " << monitor.SecondsSincePicture() << ",\n    \"fullScreen\": " << Bool(chrome.FullScreen())
      << ", \"screenMode\": " << int(control.GetScreenMode()) << ", \"window\": {" << WindowBounds(chrome) << "},\n    \"paneNotices\": [";
  const ViewOverlay& overlay = chrome.Overlay();
  for (int pane = 0; pane < kPaneCount; ++pane) out << (pane ? ", " : "") << JsonString(overlay.PaneNotice(pane));
  out << "], \"stateNotice\": " << JsonString(overlay.StateNotice()) << "},\n";

  const MenuSnapshot& menu = chrome.LastContextMenu();
  out << "  \"contextMenu\": {\"openings\": " << menu.Openings << ", \"items\": [";
  for (std::size_t i = 0; i < menu.Items.size(); ++i) {
    const MenuSnapshot::Item& item = menu.Items[i];
    out << (i ? "," : "") << "\n    {\"caption\": " << JsonString(item.Caption) << ", \"enabled\": " << Bool(item.Enabled)
        << ", \"checked\": " << Bool(item.Checked) << "}";
  }
  out << "]},\n";

  out << "  \"selectedPane\": " << control.GetSelectedQuadrant() << ", \"highlightActive\": "
      << Bool(control.GetHighlightActive()) << ", \"highlightCountdown\": " << control.GetHighlightCountdown()
      << ", \"debugDisplay\": " << Bool(control.Data.DebugDisplay) << ", \"traceEnabled\": "
      << Bool(control.Data.TraceEnabled) << ", \"displayDetails\": " << Bool(control.GetDisplayDetails())
      << ", \"maintainAspect\": " << Bool(control.GetMaintainAspect()) << ",\n";
  return out.str();
}
