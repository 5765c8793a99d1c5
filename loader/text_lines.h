#pragma once
// Line reading shared by the address list and command files.
#include <string>
#include <vector>

namespace kiln {

enum class EmptyLines { Skip, Keep };

// The lines of a text, each without its line end ("\n" or "\r\n"), by default only the
// non-empty ones. A last line without a line end is kept whole, and a line is never cut,
// however long.
std::vector<std::string> SplitTextLines(const std::string& text, EmptyLines empty = EmptyLines::Skip);

// The whole file; throws platform::Error ("name: reason") when it cannot be opened or read,
// as for a directory.
std::string ReadTextFile(const std::string& path);

}  // namespace kiln
