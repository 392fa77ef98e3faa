#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lexvarn_tests {

// Text of an invented language in UTF-8: words of two to four syllables
// picked by a fixed pseudo-random sequence, twelve words a line.
inline std::string InventedText(std::size_t words, std::uint32_t seed) {
  static const char* const kSyllables[] = {"kwa", "lo",  "mi", "tsu", "nex", "rao",
                                           "shi", "pyo", "vu", "zet", "qil", "ju"};
  std::string text;
  std::uint32_t state = seed;
  auto next = [&state](std::uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  for (std::size_t w = 0; w < words; ++w) {
    const std::uint32_t length = 2 + next(3);
    for (std::uint32_t k = 0; k < length; ++k) text += kSyllables[next(12)];
    text += w % 12 == 11 ? ".\n" : " ";
  }
  return text;
}

}  // namespace lexvarn_tests
