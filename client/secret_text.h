#pragma once
// Overwrites a text that held a secret before it is released, the whole allocation included,
// through volatile writes the compiler cannot drop.
#include <string>

inline void WipeText(std::string& text) {
  text.resize(text.capacity());
  volatile char* bytes = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
  text.clear();
}
