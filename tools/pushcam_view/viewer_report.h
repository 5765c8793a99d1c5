#pragma once
// The viewer program's part of the report: the connection's state as the user saw it (title,
// status line, reconnections), the window, the context menu at its last opening, and the
// selection and statistics switches of the control.
#include <string>

class TKeshSrvPush;
class ViewMonitor;
class ViewerChrome;

// JSON members, each on its own line and followed by a comma, for the report's top level.
std::string ViewerReportFields(const TKeshSrvPush& control, const ViewMonitor& monitor, const ViewerChrome& chrome);
