#pragma once
// The unit address list: the file FTP_IP.LST in the working directory, one entry a line, only
// ever appended to; and the check of a typed entry before it joins the list.
#include <string>
#include <vector>

namespace kiln {

inline constexpr const char* kAddressListFile = "FTP_IP.LST";

// The entries of the file in order; empty when it is missing or unreadable.
std::vector<std::string> LoadAddressList(const std::string& path);

// Appends one entry as a line; false when the file cannot be opened.
bool AppendAddress(const std::string& path, const std::string& entry);

struct CheckedEntry {
  std::string Text;     // what the entry field shows afterwards
  bool Append = false;  // a new entry for the list and the file
};

// Drops the leading zeros of every dot-separated group of a typed entry, keeping one 0 in a
// group of zeros ("010.000.001.020" -> "10.0.1.20"). An empty text, a text beginning with '.',
// and one already among entries (compared exactly) are not appended.
CheckedEntry CheckEntry(const std::string& text, const std::vector<std::string>& entries);

}  // namespace kiln
