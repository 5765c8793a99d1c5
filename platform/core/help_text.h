#pragma once
// A program's --help, laid out for a terminal from its description: usage lines, the
// description, then each part with its entries, a term or an option's name and value in a column
// of their own and what it means wrapped beside them.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/program_text.h"

namespace platform {

constexpr std::size_t kUsageWidth = 92;
constexpr std::size_t kUsageTextColumn = 25;

// "  --port N               the unit's web port (WebPort)\n"; the text runs on in further lines
// at the text column, and starts on the line below where the head reaches into that column.
std::string UsageEntry(std::string_view head, std::string_view text);

// A paragraph wrapped at kUsageWidth, every line indented by indent columns.
std::string WrapParagraph(std::string_view text, std::size_t indent);

// "usage: NAME FORM", one line for each form of the synopsis: what a refusal repeats.
std::string UsageLines(const ProgramText& program);

// The whole help.
std::string HelpText(const ProgramText& program);

}  // namespace platform
