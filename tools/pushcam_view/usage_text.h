#pragma once
// Help text laid out for a terminal: an option's name and value in a column of their own, what
// it does wrapped beside them.
#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t kUsageWidth = 92;
constexpr std::size_t kUsageTextColumn = 25;

// "  --port N               the unit's web port (WebPort)\n"; the text runs on in further lines
// at the text column, and starts on the line below where the head reaches into that column.
std::string UsageEntry(std::string_view head, std::string_view text);

// A paragraph wrapped at kUsageWidth, every line indented by indent columns.
std::string WrapParagraph(std::string_view text, std::size_t indent);
