#pragma once
// The loader's settings file: the login for units, the FTP port and the time-out of each wait
// for a unit. An INI-style text:
//   [login]
//   user=lantern
//   password=mango
//   [ftp]
//   port=21
//   timeout_ms=5000
// It holds a password, so it is created readable by its owner only.
#include <cstdint>
#include <string>

namespace kiln {

struct LoaderSettings {
  std::string UserName = "lantern";
  std::string Password = "mango";
  std::uint16_t Port = 21;
  int TimeOutMs = 5000;  // each wait for a unit's reply or data connection
};

// Missing keys keep their defaults and unknown keys are ignored. A line that is no section,
// remark or key=value, and a value that cannot be read, throw platform::Error naming the line
// ("settings.ini line 5: ..."); source names the file in that message.
LoaderSettings ParseSettings(const std::string& text, const std::string& source = "settings");
// The file's text, which ParseSettings reads back as the same settings; a user name or
// password that it could not keep whole (a line break in it, a blank at either end) throws
// platform::Error, whose message does not repeat it.
std::string SettingsText(const LoaderSettings& settings);

// kiln_ftp/settings.ini in the user's settings folder (the application-data folder on Windows,
// $XDG_CONFIG_HOME or ~/.config elsewhere), else settings.ini in the working directory.
std::string DefaultSettingsPath();

// Reads the file; a missing file is created with the defaults first. Throws platform::Error
// when it can be neither read nor created, or holds an unreadable line.
LoaderSettings LoadSettings(const std::string& path);

// A port number 1 to 65535 in decimal; port is left alone when text is not one.
bool ParsePort(const std::string& text, std::uint16_t& port);

}  // namespace kiln
