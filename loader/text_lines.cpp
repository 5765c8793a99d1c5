#include "loader/text_lines.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/core/error.h"

namespace kiln {

std::vector<std::string> SplitTextLines(const std::string& text, EmptyLines empty) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() || empty == EmptyLines::Keep) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string ReadTextFile(const std::string& path) {
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  // A pipe or device would block or never end: only files and folders (whose read fails with
  // the system's reason) are opened.
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored) && !std::filesystem::is_regular_file(path, ignored) &&
      !std::filesystem::is_directory(path, ignored))
    throw platform::Error(path + ": not a regular file");
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw platform::Error(path + ": " + std::strerror(errno));
  std::string text;
  char buffer[4096];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, count);
  if (std::ferror(file.get())) throw platform::Error(path + ": " + std::strerror(errno));
  return text;
}

}  // namespace kiln
