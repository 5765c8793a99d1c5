#pragma once
// What a program says about itself, written once: its --help (help_text.h) and its manual page
// (manual_page.h) are both made from it, so the two cannot tell different stories. The texts
// are views of the program's own constant tables.
#include <string_view>
#include <vector>

namespace platform {

// One option: its name ("--port"), its value as the user writes it ("N"; empty for a switch)
// and what it does, in one paragraph.
struct OptionText {
  std::string_view Name;
  std::string_view Value;
  std::string_view Help;
};

// Options under a title, and a paragraph said after them (may be empty).
struct OptionGroupText {
  std::string_view Title;
  std::vector<OptionText> Options;
  std::string_view Note;
};

// A term and what it stands for: a file, a variable, an exit status, a command line.
struct TermText {
  std::string_view Term;
  std::string_view Text;
};

// A part of the description with a title of its own, such as a file format: a paragraph, the
// terms, a closing paragraph (either paragraph may be empty), and a sample shown as it is.
struct TopicText {
  std::string_view Title;
  std::string_view Introduction = {};
  std::vector<TermText> Terms = {};
  std::string_view Note = {};
  std::vector<std::string_view> Sample = {};  // lines
};

struct ProgramText {
  std::string_view Name;                           // "pushcam-view"
  std::string_view Summary;                        // what it is in a few words, for the page's name line
  std::vector<std::string_view> Synopsis = {};     // the forms of its command line, after the name
  std::vector<std::string_view> Description = {};  // paragraphs
  std::vector<OptionGroupText> Options = {};
  std::vector<TopicText> Topics = {};
  std::vector<TermText> Files = {};
  std::vector<TermText> Environment = {};
  std::vector<TermText> ExitStatus = {};
  std::vector<TermText> Examples = {};             // a command line, and what it does
  std::vector<std::string_view> SeeAlso = {};      // other pages, as "unitsim(1)"
};

}  // namespace platform
