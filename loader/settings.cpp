#include "loader/settings.h"

#include <filesystem>
#include <fstream>

#include "loader/text_lines.h"
#include "platform/core/error.h"
#include "platform/files/user_folders.h"

namespace kiln {

namespace fs = std::filesystem;

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Creates the file empty and owner-only before the password goes in.
void CreatePrivateFile(const fs::path& path, const std::string& contents) {
  std::error_code ignored;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ignored);
  if (!std::ofstream(path, std::ios::binary))
    throw platform::Error(path.string() + ": cannot create the settings file");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ignored);
  std::ofstream(path, std::ios::binary) << contents;
}

// A value is read back without the blanks around it and ends at its line end, so one that
// starts or ends with a blank or holds a line break cannot be written as it is.
void RequireWritable(const char* what, const std::string& value) {
  if (value.find_first_of("\r\n") != std::string::npos || value != Trimmed(value))
    throw platform::Error(std::string("The ") + what +
                          " cannot be kept in the settings file: it starts or ends with a blank or holds a line break");
}

constexpr int kLongestTimeOutMs = 3600000;

bool ParseTimeOut(const std::string& text, int& timeOutMs) {
  if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int value = std::stoi(text);
  if (value < 1 || value > kLongestTimeOutMs) return false;
  timeOutMs = value;
  return true;
}

}  // namespace

bool ParsePort(const std::string& text, std::uint16_t& port) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int value = std::stoi(text);
  if (value < 1 || value > 65535) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

LoaderSettings ParseSettings(const std::string& text, const std::string& source) {
  LoaderSettings settings;
  std::string section;
  const std::vector<std::string> lines = SplitTextLines(text, EmptyLines::Keep);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string line = Trimmed(lines[index]);
    // The message never repeats a line that could hold the password.
    const auto refuse = [&](const std::string& why) {
      throw platform::Error(source + " line " + std::to_string(index + 1) + ": " + why);
    };
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = Trimmed(line.substr(1, line.size() - 2));
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string::npos) refuse("not a section, a remark or a key=value line");
    const std::string key = Trimmed(line.substr(0, equals));
    const std::string value = Trimmed(line.substr(equals + 1));
    if (section == "login" && key == "user") settings.UserName = value;
    if (section == "login" && key == "password") settings.Password = value;
    if (section == "ftp" && key == "port" && !ParsePort(value, settings.Port))
      refuse(line + " is not a port number (1 to 65535)");
    if (section == "ftp" && key == "timeout_ms" && !ParseTimeOut(value, settings.TimeOutMs))
      refuse(line + " is not a time-out in milliseconds (1 to " +
             std::to_string(kLongestTimeOutMs) + ")");
  }
  return settings;
}

std::string SettingsText(const LoaderSettings& settings) {
  RequireWritable("user name", settings.UserName);
  RequireWritable("password", settings.Password);
  return "[login]\nuser=" + settings.UserName + "\npassword=" + settings.Password +
         "\n[ftp]\nport=" + std::to_string(settings.Port) +
         "\ntimeout_ms=" + std::to_string(settings.TimeOutMs) + "\n";
}

std::string DefaultSettingsPath() {
  const std::string folder = platform::UserSettingsFolder();
  if (folder.empty()) return "settings.ini";
  return (fs::path(folder) / "kiln_ftp" / "settings.ini").string();
}

LoaderSettings LoadSettings(const std::string& path) {
  std::error_code ignored;
  if (!fs::exists(path, ignored)) {
    const LoaderSettings defaults;
    CreatePrivateFile(path, SettingsText(defaults));
    return defaults;
  }
  return ParseSettings(ReadTextFile(path), path);
}

}  // namespace kiln
