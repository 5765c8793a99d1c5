#pragma once
// Readable names for the cases of a parameterised test: "refused STOR" -> "RefusedSTOR",
// "192.168.1.20" -> "192_168_1_20", "" -> "Empty".
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace test_support {

inline std::string CaseName(std::string_view text) {
  std::string name;
  bool wordStart = true;
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (!std::isalnum(byte)) {
      wordStart = true;
      continue;
    }
    if (wordStart && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back())) &&
        std::isdigit(byte))
      name += '_';
    name += wordStart ? static_cast<char>(std::toupper(byte)) : character;
    wordStart = false;
  }
  return name.empty() ? "Empty" : name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P that names each case by one text field.
template <class Row, class Text>
auto NamedBy(Text Row::*field) {
  return [field](const ::testing::TestParamInfo<Row>& info) { return CaseName(info.param.*field); };
}

}  // namespace test_support
