#pragma once
// Names on the unit, as FTP clients give them, mapped into the folder that stands for the
// unit's disk. Both '/' and '\' separate directories (the unit's own names use '\'); a name
// that starts with a separator counts from the top. ".." climbs one level but never above the
// top: such a name is refused, so no name can reach outside the folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unitsim {

using UnitPath = std::vector<std::string>;  // directory components below the top

// The path a name stands for, seen from the working directory; nullopt when it is refused.
std::optional<UnitPath> ResolveUnitPath(const UnitPath& workingDirectory, std::string_view name);

// "/" for the top, else "/a/b".
std::string UnitPathText(const UnitPath& path);

}  // namespace unitsim
