#pragma once
// The loader's settings file: the login for units and the FTP port. An INI-style text:
//   [login]
//   user=lantern
//   password=mango
//   [ftp]
//   port=21
// It holds a password, so it is created readable by its owner only.
#include <cstdint>
#include <string>

namespace kiln {

struct LoaderSettings {
  std::string UserName = "lantern";
  std::string Password = "mango";
  std::uint16_t Port = 21;
};

// Unknown keys and malformed lines are ignored; missing keys keep their defaults.
LoaderSettings ParseSettings(const std::string& text);
std::string SettingsText(const LoaderSettings& settings);

// kiln_ftp/settings.ini in the user's settings folder (the application-data folder on Windows,
// $XDG_CONFIG_HOME or ~/.config elsewhere), else settings.ini in the working directory.
std::string DefaultSettingsPath();

// Reads the file; a missing file is created with the defaults first. Throws platform::Error
// when it can be neither read nor created.
LoaderSettings LoadSettings(const std::string& path);

// A port number 1 to 65535 in decimal; port is left alone when text is not one.
bool ParsePort(const std::string& text, std::uint16_t& port);

}  // namespace kiln
