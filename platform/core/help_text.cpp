#include "platform/core/help_text.h"

#include <algorithm>
#include <vector>

namespace platform {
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

std::string UsageLines(const ProgramText& program) {
  std::string lines;
  for (const std::string_view form : program.Synopsis)
    lines += (lines.empty() ? "usage: " : "       ") + std::string(program.Name) + " " + std::string(form) + "\n";
  return lines;
}

std::string HelpText(const ProgramText& program) {
  std::string help = UsageLines(program);
  for (const std::string_view paragraph : program.Description) help += "\n" + WrapParagraph(paragraph, 0);
  if (!program.Description.empty()) help += "\n";
  for (const OptionGroupText& group : program.Options) {
    help += std::string(group.Title) + ":\n";
    for (const OptionText& option : group.Options)
      help += UsageEntry(option.Value.empty() ? std::string(option.Name)
                                              : std::string(option.Name) + " " + std::string(option.Value),
                         option.Help);
    if (!group.Note.empty()) help += WrapParagraph(group.Note, 2);
  }
  const auto part = [&help](const TopicText& topic) {
    if (topic.Terms.empty() && topic.Introduction.empty()) return;
    help += std::string(topic.Title) + ":\n";
    if (!topic.Introduction.empty()) help += WrapParagraph(topic.Introduction, 2);
    for (const TermText& entry : topic.Terms) help += UsageEntry(entry.Term, entry.Text);
    if (!topic.Note.empty()) help += WrapParagraph(topic.Note, 2);
    for (const std::string_view line : topic.Sample) help += "    " + std::string(line) + "\n";
  };
  for (const TopicText& topic : program.Topics) part(topic);
  part({.Title = "Files", .Terms = program.Files});
  part({.Title = "Environment", .Terms = program.Environment});
  part({.Title = "Exit status", .Terms = program.ExitStatus});
  part({.Title = "Examples", .Terms = program.Examples});
  return help;
}

}  // namespace platform
