#pragma once
// A table of host names for --hosts: lines of "ADDRESS NAME..." as in a hosts file, "#" to the
// end of a line a comment. Names are compared without regard to case; names not in it do not
// resolve, so a run with a table never asks the network.
#include <map>
#include <optional>
#include <string>

class HostsTable {
 public:
  void Add(const std::string& name, const std::string& address);
  std::optional<std::string> Find(const std::string& name) const;

 private:
  std::map<std::string, std::string> addresses_;  // by lower-case name
};

// The table in text; none, with the line at fault in error, when a line is not an IPv4
// address followed by names.
std::optional<HostsTable> ParseHostsTable(const std::string& text, std::string& error);
// The file's table; none with the reason in error when it cannot be read or parsed.
std::optional<HostsTable> ReadHostsTable(const std::string& path, std::string& error);
