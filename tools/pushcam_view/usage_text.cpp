#include "tools/pushcam_view/usage_text.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Appends text wrapped at kUsageWidth to lines whose first already holds `column` characters.
void AppendWrapped(std::string& out, std::string_view text, std::size_t column, std::size_t indent) {
  bool lineEmpty = true;
  for (const std::string_view word : Words(text)) {
    if (!lineEmpty && column + 1 + word.size() > kUsageWidth) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineEmpty = false;
  }
  out += "\n";
}

}  // namespace

std::string UsageEntry(std::string_view head, std::string_view text) {
  std::string out = "  " + std::string(head);
  if (out.size() + 1 >= kUsageTextColumn) {
    out += "\n";
    out += std::string(kUsageTextColumn, ' ');
  } else {
    out += std::string(kUsageTextColumn - out.size(), ' ');
  }
  AppendWrapped(out, text, kUsageTextColumn, kUsageTextColumn);
  return out;
}

std::string WrapParagraph(std::string_view text, std::size_t indent) {
  std::string out(indent, ' ');
  AppendWrapped(out, text, indent, indent);
  return out;
}
