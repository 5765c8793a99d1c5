#pragma once
// File-type filters of the save dialog: "Description|pattern" pairs separated by "|"
// ("Jpeg files (*.jpg)|*.jpg|All files|*.*"), turned into the form the toolkit's file dialog
// reads ("Jpeg files (*.jpg);;All files (*.*)").
#include <string>

namespace platform {

std::string ToToolkitFileFilter(const std::string& filter);

}  // namespace platform
