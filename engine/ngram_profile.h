#pragma once

#include <cstdint>
#include <string_view>

#include "engine/int_hash_map.h"
#include "engine/integer_list.h"

namespace lexvarn {

// The bucket count of the maps that collect codes and words (a prime).
inline constexpr std::uint32_t kProfileBuckets = 65393;

// The modulus of the 2-, 3- and 4-gram codes (a prime).
inline constexpr std::int64_t kNGramModulus = 536870791;

// Fills profile with the distinct 1- to 4-gram codes of framed (UTF-16LE bytes
// of '$word$ ' entries), in no particular order. A 1-gram's code is its unit;
// a longer gram's code is its units read as one signed 64-bit number (first
// unit highest), modulo kNGramModulus, truncated toward zero. No gram spans a
// blank; the end of the text counts as a blank.
void BuildProfile(std::string_view framed, TIntegerList& profile);
// The same, counting in codes (65,393 buckets, empty; left empty again), so
// that a caller profiling many texts keeps one counting map.
void BuildProfile(std::string_view framed, TIntegerList& profile, intmap::TStringHashMap& codes);

}  // namespace lexvarn
