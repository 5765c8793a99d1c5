#include "loader/address_list.h"

#include <algorithm>
#include <cstdio>

#include "loader/text_lines.h"
#include "platform/core/error.h"

namespace kiln {

std::vector<std::string> LoadAddressList(const std::string& path) {
  try {
    return SplitTextLines(ReadTextFile(path));
  } catch (const platform::Error&) {
    return {};
  }
}

bool AppendAddress(const std::string& path, const std::string& entry) {
  std::FILE* file = std::fopen(path.c_str(), "a+");
  if (!file) return false;
  // A last line without a line end is ended first, so that the entry stays a line of its own.
  bool ended = true;
  if (std::fseek(file, -1, SEEK_END) == 0) ended = std::fgetc(file) == '\n';
  std::fseek(file, 0, SEEK_END);  // reading and writing must be separated by a seek
  const bool written = (ended || std::fputc('\n', file) != EOF) && std::fprintf(file, "%s\n", entry.c_str()) >= 0;
  return std::fclose(file) == 0 && written;
}

namespace {

// A '0' at position is a leading zero unless it is the last character of its group.
bool IsDroppableZero(const std::string& text, std::size_t position) {
  return text[position] == '0' && position + 1 < text.size() && text[position + 1] != '.';
}

}  // namespace

CheckedEntry CheckEntry(const std::string& text, const std::vector<std::string>& entries) {
  CheckedEntry checked{text};
  std::string& entry = checked.Text;
  if (entry.empty()) return checked;
  while (!entry.empty() && IsDroppableZero(entry, 0)) entry.erase(0, 1);
  if (entry.front() == '.') return checked;
  for (std::size_t dot = entry.find('.'); dot != std::string::npos; dot = entry.find('.', dot + 1)) {
    while (dot + 1 < entry.size() && IsDroppableZero(entry, dot + 1)) entry.erase(dot + 1, 1);
  }
  checked.Append = std::find(entries.begin(), entries.end(), entry) == entries.end();
  return checked;
}

}  // namespace kiln
