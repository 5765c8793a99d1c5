#pragma once
// Readable names for parameterised test cases: a row's description with every character that
// GoogleTest does not allow in a name replaced by '_'.
#include <cctype>
#include <string>
#include <string_view>

inline std::string TestName(std::string_view description) {
  std::string name;
  for (const char c : description) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}
