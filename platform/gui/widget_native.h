#pragma once
// Inside the platform layer: the Widget::Native of the toolkit being built for, and what the
// widget backends share.
#ifdef _WIN32
#include "platform/gui/win32/native_window.h"
#else
#include "platform/gui/qt/native_widget.h"
#endif

#include <vector>

#include "platform/gui/widget.h"

namespace platform {

// The siblings that have a tab order, in that order (equal orders keep their places).
std::vector<Widget*> InTabOrder(const std::vector<Widget*>& siblings);

}  // namespace platform
