#pragma once

#include <cstddef>
#include <cstdint>

namespace lexvarn {

// The modulus of the 2-, 3- and 4-gram codes (a prime).
inline constexpr std::int64_t kNGramModulus = 536870791;

// The code of a gram of two to four units packed into units, first unit
// highest: the units read as one signed 64-bit number (a 4-gram whose first
// unit is U+8000 or above is negative), modulo kNGramModulus, truncated
// toward zero. A 1-gram's code is its unit itself.
inline std::int32_t NGramCode(std::uint64_t units) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(units) % kNGramModulus);
}

// Calls add(code) for every 1- to 4-gram of the framed word t[0..n)
// ('$word$'), by first unit, longest last; the frame '$' alone gives no code.
// Codes may repeat.
template <class F>
inline void ForEachFramedCode(const char16_t* t, std::size_t n, F&& add) {
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t a = t[i];
    if (a != u'$') add(static_cast<std::int32_t>(a));
    if (i + 1 >= n) continue;
    const std::uint64_t ab = (a << 16) | t[i + 1];
    add(NGramCode(ab));
    if (i + 2 >= n) continue;
    const std::uint64_t abc = (ab << 16) | t[i + 2];
    add(NGramCode(abc));
    if (i + 3 >= n) continue;
    add(NGramCode((abc << 16) | t[i + 3]));
  }
}

}  // namespace lexvarn
