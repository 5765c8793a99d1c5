#pragma once
// Line reading shared by the address list and command files.
#include <string>
#include <vector>

namespace kiln {

// The non-empty lines of a text, each without its line end ("\n" or "\r\n"). A last line
// without a line end is kept whole, and a line is never cut, however long.
std::vector<std::string> SplitTextLines(const std::string& text);

// The whole file; throws platform::Error ("name: reason") when it cannot be opened or read,
// as for a directory.
std::string ReadTextFile(const std::string& path);

}  // namespace kiln
