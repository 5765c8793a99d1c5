// The command file reader: the lines of a file, each cut into its words. Invariants: no line
// holds a line feed; the words hold no white space, come from the line in its order, the
// command in upper case; a missing word is never followed by a present one.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "loader/command_file_line.h"
#include "loader/text_lines.h"
#include "tests/fuzz/fuzz_invariant.h"

namespace {

bool HasSpace(const std::string& word) {
  for (const char c : word)
    if (std::isspace(static_cast<unsigned char>(c))) return true;
  return false;
}

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t lineBytes = 0;
  for (const auto& line : kiln::SplitTextLines(text)) {
    FUZZ_REQUIRE(!line.empty() && line.find('\n') == std::string::npos);
    lineBytes += line.size();
    const auto words = kiln::SplitCommandFileLine(line);
    for (const auto* word : {&words.Command, &words.Argument1, &words.Argument2})
      FUZZ_REQUIRE(!HasSpace(*word));
    FUZZ_REQUIRE(UpperCase(words.Command) == words.Command);
    FUZZ_REQUIRE(!words.Command.empty() || words.Argument1.empty());
    FUZZ_REQUIRE(!words.Argument1.empty() || words.Argument2.empty());
    // The words in order: the command (in the line's own case), then the arguments.
    const std::string upperLine = UpperCase(line);
    std::size_t at = 0;
    for (const auto& [word, in] : {std::pair{words.Command, &upperLine}, std::pair{words.Argument1, &line},
                                   std::pair{words.Argument2, &line}}) {
      if (word.empty()) break;
      at = in->find(word, at);
      FUZZ_REQUIRE(at != std::string::npos);
      at += word.size();
    }
  }
  FUZZ_REQUIRE(lineBytes <= text.size());
  return 0;
}
