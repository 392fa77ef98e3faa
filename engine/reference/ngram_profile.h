#pragma once

#include <cstdint>
#include <string_view>

#include "engine/integer_list.h"
#include "engine/ngram_code.h"
#include "engine/reference/int_hash_map.h"

namespace lexvarn {

// The bucket count of the maps that collect codes and words (a prime).
inline constexpr std::uint32_t kProfileBuckets = 65393;

// Fills profile with the distinct 1- to 4-gram codes of framed (UTF-16LE bytes
// of '$word$ ' entries), in no particular order, coded by NGramCode (a
// 1-gram's code is its unit). No gram spans a blank; the end of the text
// counts as a blank.
void BuildProfile(std::string_view framed, TIntegerList& profile);
// The same, counting in codes (65,393 buckets, empty; left empty again), so
// that a caller profiling many texts keeps one counting map.
void BuildProfile(std::string_view framed, TIntegerList& profile, intmap::TStringHashMap& codes);

}  // namespace lexvarn
