#pragma once
// File-name rules of the save commands.
#include <string>

namespace platform {

// The name with its extension replaced: everything from the last dot of the last path
// component on ("a.jpeg" -> "a.JPG"), or the extension appended when that component has no dot
// ("snapshot" -> "snapshot.JPG"; "my.clips/take" -> "my.clips/take.AVI"). Both "/" and "\"
// separate components.
std::string WithExtension(const std::string& name, const std::string& extension);

}  // namespace platform
