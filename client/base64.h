#pragma once
// Base64 with the standard alphabet of RFC 4648: "=" fills the last group, no line breaks.
#include <string>
#include <string_view>

std::string EncodeBase64(std::string_view bytes);

// A text EncodeBase64 can write: groups of four characters of the alphabet, "=" only filling
// the last group; the empty text too.
bool IsBase64Text(std::string_view text);
