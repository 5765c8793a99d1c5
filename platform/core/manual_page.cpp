#include "platform/core/manual_page.h"

#include <cctype>

namespace platform {
namespace {

// Text as roff reads it: a backslash written out, a dash that starts a word as the minus sign
// that options are typed with (a plain one may print as a hyphen), and no line that starts with
// a control character.
std::string Roff(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '-' || text[i - 1] == '(' ||
                            text[i - 1] == '"' || text[i - 1] == '[' || text[i - 1] == '|')) {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A word of capitals (FILE, ADDR, N) stands for a value the user gives: italic.
std::string WithPlaceholdersInItalics(std::string_view text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && std::isupper(static_cast<unsigned char>(text[end]))) ++end;
    const bool word = end > start && (start == 0 || !std::isalnum(static_cast<unsigned char>(text[start - 1]))) &&
                      (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end])));
    if (word) {
      out += "\\fI" + Roff(text.substr(start, end - start)) + "\\fR";
      start = end;
    } else {
      const std::size_t next = end > start ? end : start + 1;
      out += Roff(text.substr(start, next - start));
      start = next;
    }
  }
  return out;
}

void Paragraph(std::string& page, std::string_view text) {
  if (!text.empty()) page += ".PP\n" + Roff(text) + "\n";
}

void Term(std::string& page, std::string_view font, std::string_view term, std::string_view text) {
  page += ".TP\n\\f" + std::string(font) + Roff(term) + "\\fR\n" + Roff(text) + "\n";
}

// Lines as they are, indented, in a fixed-width font.
void Verbatim(std::string& page, const std::vector<std::string_view>& lines) {
  page += ".PP\n.RS 4\n.EX\n";
  for (const std::string_view line : lines) page += Roff(line) + "\n";
  page += ".EE\n.RE\n";
}

void Section(std::string& page, std::string_view title) { page += ".SH \"" + Upper(title) + "\"\n"; }

}  // namespace

std::string ManualPage(const ProgramText& program, std::string_view version) {
  const std::string name = Roff(program.Name);
  // No hyphenation: names such as Quad1..4CamNum would break where the reader cannot tell.
  std::string page = ".TH \"" + Upper(program.Name) + "\" 1 \"\" \"" + Roff(version) + "\" \"User Commands\"\n.nh\n";
  Section(page, "Name");
  page += name + " \\- " + Roff(program.Summary) + "\n";
  Section(page, "Synopsis");
  for (std::size_t i = 0; i < program.Synopsis.size(); ++i) {
    if (i) page += ".br\n";
    page += "\\fB" + name + "\\fR " + WithPlaceholdersInItalics(program.Synopsis[i]) + "\n";
  }
  Section(page, "Description");
  for (const std::string_view paragraph : program.Description) Paragraph(page, paragraph);
  if (!program.Options.empty()) Section(page, "Options");
  for (const OptionGroupText& group : program.Options) {
    page += ".SS \"" + Roff(group.Title) + "\"\n";
    for (const OptionText& option : group.Options) {
      page += ".TP\n\\fB" + Roff(option.Name) + "\\fR";
      if (!option.Value.empty()) page += " \\fI" + Roff(option.Value) + "\\fR";
      page += "\n" + Roff(option.Help) + "\n";
    }
    Paragraph(page, group.Note);
  }
  for (const TopicText& topic : program.Topics) {
    Section(page, topic.Title);
    Paragraph(page, topic.Introduction);
    for (const TermText& term : topic.Terms) Term(page, "B", term.Term, term.Text);
    Paragraph(page, topic.Note);
    if (!topic.Sample.empty()) Verbatim(page, topic.Sample);
  }
  const auto terms = [&page](std::string_view title, std::string_view font, const std::vector<TermText>& entries) {
    if (entries.empty()) return;
    Section(page, title);
    for (const TermText& entry : entries) Term(page, font, entry.Term, entry.Text);
  };
  terms("Files", "I", program.Files);
  terms("Environment", "B", program.Environment);
  terms("Exit status", "B", program.ExitStatus);
  if (!program.Examples.empty()) Section(page, "Examples");
  for (const TermText& example : program.Examples) {
    Paragraph(page, example.Text);
    Verbatim(page, {example.Term});
  }
  if (!program.SeeAlso.empty()) Section(page, "See also");
  for (std::size_t i = 0; i < program.SeeAlso.size(); ++i) {
    const std::string_view reference = program.SeeAlso[i];
    const std::size_t open = reference.find('(');
    page += ".BR " + Roff(reference.substr(0, open)) + " " + Roff(reference.substr(open)) +
            (i + 1 < program.SeeAlso.size() ? ",\n" : "\n");
  }
  return page;
}

}  // namespace platform
