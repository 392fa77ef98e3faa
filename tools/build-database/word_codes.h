#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_encoding.h"  // Utf8ToUtf16

namespace lexvarn::builddb {

// The words of a text as the recogniser sees them: normalised by the engine's
// NormalizeText and cut at blanks (every occurrence, in text order).
std::vector<std::u16string> NormalizedWords(std::string_view utf8);

// The distinct n-gram codes of one word framed as '$word$', in the code space
// of the engine's BuildProfile, appended to codes (which is cleared first).
void WordCodes(std::u16string_view word, std::vector<std::int32_t>& codes);

// True when the union of WordCodes over words equals what the engine's
// BuildProfile makes of the framed words.
bool MatchesEngineProfile(const std::vector<std::u16string>& words);

}  // namespace lexvarn::builddb
