/*
 * Resolves a client's name component by component against a starting path, and turns a path back
 * into text. Nothing here looks at the disk, so a resolved path need not exist.
 */
#include "tools/unitsim/ftp_path.h"

namespace unitsim {

std::optional<UnitPath> ResolveUnitPath(const UnitPath& workingDirectory, std::string_view name) {
  const bool fromTop = !name.empty() && (name.front() == '/' || name.front() == '\\');
  UnitPath path = fromTop ? UnitPath{} : workingDirectory;
  std::string component;
  for (std::size_t at = 0; at <= name.size(); ++at) {
    // A separator is assumed past the end, so the last component is handled like the others.
    const char character = at < name.size() ? name[at] : '/';
    if (character == '\0') return std::nullopt;
    if (character != '/' && character != '\\') {
      component += character;
      continue;
    }
    if (component == "..") {
      // From /a, "../b" gives /b, while "../../b" is refused.
      if (path.empty()) return std::nullopt;
      path.pop_back();
    } else if (!component.empty() && component != ".") {
      path.push_back(component);
    }
    component.clear();
  }
  return path;
}

std::string UnitPathText(const UnitPath& path) {
  if (path.empty()) return "/";
  std::string text;
  for (const std::string& component : path) text += "/" + component;
  return text;
}

}  // namespace unitsim
