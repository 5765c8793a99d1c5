#pragma once
// Base64 with the standard alphabet of RFC 4648: "=" fills the last group, no line breaks.
#include <string>
#include <string_view>

std::string EncodeBase64(std::string_view bytes);
