#include <cstdlib>
#include <filesystem>

#include "platform/files/user_folders.h"

namespace platform {

std::string UserSettingsFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return config;
  if (const char* home = std::getenv("HOME"); home && *home) return (std::filesystem::path(home) / ".config").string();
  return {};
}

}  // namespace platform
