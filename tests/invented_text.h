#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lexvarn_tests {

// Text of an invented language: words of two to four of the given
// syllables picked by a fixed pseudo-random sequence, a sentence end after
// every twelfth word.
template <typename Char>
std::basic_string<Char> InventedText(const std::vector<std::basic_string<Char>>& syllables, std::size_t words,
                                     std::uint32_t seed, const std::basic_string<Char>& sentenceEnd) {
  std::basic_string<Char> text;
  std::uint32_t state = seed;
  auto next = [&state](std::uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  const auto count = static_cast<std::uint32_t>(syllables.size());
  for (std::size_t w = 0; w < words; ++w) {
    const std::uint32_t length = 2 + next(3);
    for (std::uint32_t k = 0; k < length; ++k) text += syllables[next(count)];
    if (w % 12 == 11) {
      text += sentenceEnd;
    } else {
      text += static_cast<Char>(' ');
    }
  }
  return text;
}

// The same in UTF-8 with twelve Latin syllables, twelve words a line.
inline std::string InventedText(std::size_t words, std::uint32_t seed) {
  static const std::vector<std::string> kSyllables = {"kwa", "lo",  "mi", "tsu", "nex", "rao",
                                                      "shi", "pyo", "vu", "zet", "qil", "ju"};
  return InventedText<char>(kSyllables, words, seed, ".\n");
}

}  // namespace lexvarn_tests
