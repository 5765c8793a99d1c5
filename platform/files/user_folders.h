#pragma once
// Where a program keeps its per-user files.
#include <string>

namespace platform {

// The folder for per-user settings: the user's application-data folder on Windows,
// $XDG_CONFIG_HOME or else ~/.config elsewhere. Empty when the system names none.
std::string UserSettingsFolder();

}  // namespace platform
