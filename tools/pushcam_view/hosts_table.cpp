/*
 * Maps host names to IPv4 addresses, filled from the text of a hosts file. ReadHostsTable passes
 * the file's text to ParseHostsTable, which adds the names line by line; Add and Find both lower
 * the name, so their keys agree. One bad line refuses the whole table.
 */
#include "tools/pushcam_view/hosts_table.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/net/host_names.h"

namespace {
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}
}  // namespace

// A name given twice keeps the address added last.
void HostsTable::Add(const std::string& name, const std::string& address) { addresses_[Lower(name)] = address; }

std::optional<std::string> HostsTable::Find(const std::string& name) const {
  const auto found = addresses_.find(Lower(name));
  if (found == addresses_.end()) return std::nullopt;
  return found->second;
}

std::optional<HostsTable> ParseHostsTable(const std::string& text, std::string& error) {
  HostsTable table;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Without a "#", find gives npos and substr keeps the whole line.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string address, name;
    // Blank and comment-only lines are skipped but still counted, so error names the line as an
    // editor numbers it.
    if (!(words >> address)) continue;
    if (!platform::IsDottedIPv4(address) || !(words >> name)) {
      error = "line " + std::to_string(number) + " is not an IPv4 address followed by names";
      return std::nullopt;
    }
    // The check above has already read the first name, so it is added before the next is read.
    do table.Add(name, address);
    while (words >> name);
  }
  return table;
}

std::optional<HostsTable> ReadHostsTable(const std::string& path, std::string& error) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  if (!file) {
    error = "cannot read the hosts file " + path;
    return std::nullopt;
  }
  auto table = ParseHostsTable(text.str(), error);
  if (!table) error = path + ": " + error;
  return table;
}
