/*
 * Splits the filter at its bars, walks the parts two at a time and joins the entries with ";;". An
 * empty filter gives an empty result.
 */
#include "platform/gui/file_filter.h"

#include <vector>

namespace platform {

namespace {
std::vector<std::string> SplitAtBars(const std::string& text) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const auto bar = text.find('|', start);
    // Empty parts are kept, since dropping one would shift descriptions and patterns against each
    // other.
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return parts;
    start = bar + 1;
  }
}

// The toolkit takes the patterns from the parentheses ending each entry, blank-separated.
std::string PatternList(std::string patterns) {
  for (char& c : patterns)
    if (c == ';') c = ' ';
  return "(" + patterns + ")";
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

std::string ToToolkitFileFilter(const std::string& filter) {
  if (filter.empty()) return {};
  const std::vector<std::string> parts = SplitAtBars(filter);
  std::string result;
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    const std::string& description = parts[i];
    // A description without its pattern part matches every file.
    const std::string patterns = PatternList(i + 1 < parts.size() ? parts[i + 1] : "*");
    if (!result.empty()) result += ";;";
    result += description;
    // "Pictures" with "*.jpg;*.png" becomes "Pictures (*.jpg *.png)". A description already ending
    // in exactly that list is left alone; one ending in "(*.jpg;*.png)" differs by the semicolon
    // and gets the blank-separated list added.
    if (!EndsWith(description, patterns)) result += (description.empty() ? "" : " ") + patterns;
  }
  return result;
}

}  // namespace platform
