#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace lexvarn {

// A run of UTF-16 code units, both ends included.
struct TCodeRange {
  std::uint16_t First;
  std::uint16_t Last;
};

// A capital letter and the lower-case letter it folds to.
struct TCodePair {
  std::uint16_t Upper;
  std::uint16_t Lower;
};

using TNormalizeTable = std::array<std::uint16_t, 65536>;

// Every kept letter maps to itself or to its lower-case form; every other code
// unit maps to the blank U+0020.
constexpr TNormalizeTable BuildNormalizeTable(std::span<const TCodeRange> kept, std::span<const TCodePair> lower) {
  TNormalizeTable table{};
  for (std::size_t c = 0; c < table.size(); ++c) table[c] = 0x0020;
  for (const TCodeRange& range : kept) {
    for (std::uint32_t c = range.First; c <= range.Last; ++c) {
      table[c] = static_cast<std::uint16_t>(c);
    }
  }
  for (const TCodePair& pair : lower) table[pair.Upper] = pair.Lower;
  return table;
}

// The table of the recogniser, built at compile time (generated_normalize_table.cpp);
// read-only, so any number of threads may use it.
extern const TNormalizeTable NormalizeTable;

// The data the table is built from: the kept letters and the case pairs.
std::span<const TCodeRange> NormalizeKeptRanges();
std::span<const TCodePair> NormalizeLowerCasePairs();

}  // namespace lexvarn
